// libFuzzer target for the three readers of a stored game: the "GameState" value, the "UndoStack"
// value and the older "GameState.json" file. The first byte of an input picks the reader, the rest is
// the stored text. Besides never crashing, a text that reads must write back to a text that reads to
// the same records: what the saver stores, it can restore. The readers go through the text on demand,
// so they are also held to the tree parser: text they accept must be well-formed JSON to it.

#include "engine/platform/Log.h"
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

void CheckGameState(std::string_view text, bool legacy) {
    std::optional<SavedGame::GameState> state = SavedGame::ParseGameState(text, nullptr);
    if (!state) return;
    CheckWellFormed(text, "GameState");
    if (legacy && state->currentScore > kLegacyScoreLimit) return;
    const std::string written = SavedGame::ToJsonText(*state);
    std::optional<SavedGame::GameState> back = SavedGame::ParseGameState(written, nullptr);
    if (!back || SavedGame::ToJsonText(*back) != written) Mismatch(legacy ? "GameState.json" : "GameState");
}

void CheckUndoStack(std::string_view text) {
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
