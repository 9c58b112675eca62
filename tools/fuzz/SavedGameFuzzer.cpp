// libFuzzer target for the three readers of a stored game: the "GameState" value, the "UndoStack"
// value and the older "GameState.json" file. The first byte of an input picks the reader, the rest is
// the stored text. Besides never crashing, a text that reads must write back to a text that reads to
// the same records: what the saver stores, it can restore. The readers go through the text on demand,
// so they are also held to the tree parser: text they accept must be well-formed JSON to it.
// The quick reader of the game's own compact form is held to the general reader: whatever it accepts,
// the general reader accepts too, with the same records and the same board sizes.

#include "engine/platform/Log.h"
#include "persistence/CompactStateReader.h"
#include "persistence/GameStateRecords.h"
#include "persistence/UndoStack.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using namespace tessara;

// The older file is read as a snapshot and refused above this score, as the saver does.
constexpr int kLegacyScoreLimit = 60000;

[[noreturn]] void Mismatch(const char* reader) {
    engine::Log::Error(std::string(reader) + ": written text does not read back to the same records");
    std::abort();
}

void CheckWellFormed(std::string_view text, const char* reader) {
    if (engine::ParseJson(text)) return;
    engine::Log::Error(std::string(reader) + ": accepted text that is not well-formed JSON");
    std::abort();
}

[[noreturn]] void Disagree(const char* reader) {
    engine::Log::Error(std::string(reader) + ": the compact reader and the general reader disagree");
    std::abort();
}

void CheckCompactGameState(std::string_view text) {
    SavedGame::GameState compact;
    if (!SavedGame::CompactStateReader(text).State(compact)) return;
    std::optional<SavedGame::GameState> general = SavedGame::ParseGameStateAnyLayout(text, nullptr);
    if (!general || SavedGame::ToJsonText(*general) != SavedGame::ToJsonText(compact)) Disagree("GameState");
}

int SquareSize(const SavedGame::BoardData& board) {
    return board.IsSquare() ? board.Size() : -1;
}

void CheckCompactUndoStack(std::string_view text) {
    std::vector<SavedGame::CompactStateReader::Snapshot> snapshots;
    if (!SavedGame::CompactStateReader(text).History(snapshots)) return;
    std::optional<SavedGame::UndoStack> general = SavedGame::UndoStack::ReadAnyLayout(text, nullptr);
    std::optional<SavedGame::UndoStack> compact = SavedGame::ParseUndoStack(text, nullptr);
    if (!general || !compact || general->Count() != static_cast<int>(snapshots.size()) ||
        compact->Count() != general->Count())
        Disagree("UndoStack");
    for (int i = 0; i < general->Count(); ++i) {
        const int size = SquareSize(general->At(i).boardData);
        if (snapshots[static_cast<std::size_t>(i)].boardSize != size ||
            compact->BoardsAre(size) != general->BoardsAre(size) ||
            SavedGame::ToJsonText(compact->At(i)) != SavedGame::ToJsonText(general->At(i)))
            Disagree("UndoStack");
    }
}

void CheckGameState(std::string_view text, bool legacy) {
    CheckCompactGameState(text);
    std::optional<SavedGame::GameState> state = SavedGame::ParseGameState(text, nullptr);
    if (!state) return;
    CheckWellFormed(text, "GameState");
    if (legacy && state->currentScore > kLegacyScoreLimit) return;
    const std::string written = SavedGame::ToJsonText(*state);
    std::optional<SavedGame::GameState> back = SavedGame::ParseGameState(written, nullptr);
    if (!back || SavedGame::ToJsonText(*back) != written) Mismatch(legacy ? "GameState.json" : "GameState");
}

void CheckUndoStack(std::string_view text) {
    CheckCompactUndoStack(text);
    std::optional<SavedGame::UndoStack> stack = SavedGame::ParseUndoStack(text, nullptr);
    if (!stack) return;
    CheckWellFormed(text, "UndoStack");
    const std::string written = SavedGame::ToJsonText(*stack);
    std::optional<SavedGame::UndoStack> back = SavedGame::ParseUndoStack(written, nullptr);
    if (!back || SavedGame::ToJsonText(*back) != written) Mismatch("UndoStack");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Rejections are logged; the fuzzer only cares about crashes and mismatches.
    engine::Log::SetEchoLevel(engine::LogLevel::Exception);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 3) {
    case 0:
        CheckGameState(text, false);
        break;
    case 1:
        CheckUndoStack(text);
        break;
    default:
        CheckGameState(text, true);
        break;
    }
    return 0;
}
