#include "persistence/GameStateSaver.h"

#include "core/model/QuarterTurn.h"
#include "engine/Engine.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "persistence/HardCurrencyManager.h"

#include <utility>

namespace tessara {

namespace {

constexpr const char* kSizeMismatch = "Saved data doesn't match current board size! Deleting corrupted data";

engine::SettingsStore& Store() {
    return engine::Engine::Instance().settings();
}

// The longest text a saved game on a board of `boardSize` (0: the largest board) can take.
std::size_t LongestGameText(int boardSize) {
    return SavedGame::Limits::MaxGameStateText(boardSize > 0 ? boardSize : SavedGame::Limits::MaxBoardSize);
}

} // namespace

void GameStateSaver::Init(GameStateHost* host) {
    // A second Init follows the new host only.
    subscriptions_.clear();
    host_ = host;

    // The engine's pause and quit reach the saver even while its object is hidden (a popup hides the
    // game), which the component hooks would not.
    engine::Engine& running = engine::Engine::Instance();
    subscriptions_.push_back(running.OnPauseChanged.Connect([this](bool paused) {
        // Only on the pause itself, not on the resume.
        if (paused) SaveIfAllowed();
    }));
    subscriptions_.push_back(running.OnQuitting.Connect([this] { SaveIfAllowed(); }));

    engine::DataFolder& files = engine::Engine::Instance().files();
    if (files.Exists(gameStatePath))
        ImportLegacyFile();
    else if (Store().HasKey(gameStateKey))
        RestoreStoredState();
    else if (host_)
        host_->StartNewGame();
    currentGameState = GetCurrentGameState();
    StartMoveWriter();
}

void GameStateSaver::StartMoveWriter() {
    // Started with the first move: a game that is only looked at needs no second connection and no
    // thread, and the start-up does not wait for them.
    moveWriter_.reset();
    moveWriterDue_ = true;
}

RunningGameWriter* GameStateSaver::MoveWriter() {
    if (saveBlocked) return nullptr;
    if (!moveWriter_ && moveWriterDue_) {
        moveWriterDue_ = false;
        moveWriter_ = RunningGameWriter::Start(Store(), _undoStack);
    }
    return moveWriter_.get();
}

void GameStateSaver::WaitForMoveWrites() {
    if (moveWriter_) moveWriter_->Drain(Store());
}

void GameStateSaver::WaitUntilMovesWritten() {
    if (moveWriter_) moveWriter_->WaitUntilWritten();
}

void GameStateSaver::ForgetHost(const GameStateHost* host) {
    if (host_ == host) host_ = nullptr;
}

bool GameStateSaver::ImportLegacyFile() {
    engine::DataFolder& files = engine::Engine::Instance().files();
    const std::size_t longest = LongestGameText(host_ ? host_->BoardSize() : 0);
    if (const auto size = files.FileSize(gameStatePath); size && *size > longest) {
        files.Delete(gameStatePath);
        engine::Log::Warning("The old saved game file is unreadable (it holds " + std::to_string(*size) +
                             " bytes, more than the " + std::to_string(longest) +
                             " a game on this board can take); starting a fresh game");
        return false;
    }
    std::optional<std::string> text = files.ReadText(gameStatePath);
    files.Delete(gameStatePath);
    std::string error;
    std::optional<GameState> state = text ? SavedGame::ParseGameState(*text, &error) : std::nullopt;
    if (!state) {
        engine::Log::Warning("The old saved game file is unreadable (" + (text ? error : "cannot be read") +
                             "); starting a fresh game");
        return false;
    }
    if (state->currentScore > legacyScoreLimit) {
        engine::Log::Warning("The old saved game file holds a score above " +
                             std::to_string(legacyScoreLimit) + "; it is ignored");
        return false;
    }
    if (state->scoreStack.empty()) state->scoreStack = {state->currentScore};
    Store().SetString(gameStateKey, *text);
    return LoadState(state, std::nullopt);
}

std::optional<GameStateSaver::GameState>
GameStateSaver::ReadStoredGameState(const engine::SettingsStore& store, int boardSize, std::string& problem) {
    problem.clear();
    const std::size_t longest = LongestGameText(boardSize);
    const std::optional<std::size_t> size = store.TextSize(gameStateKey);
    if (!size || *size == 0) return std::nullopt;
    if (*size > longest) {
        // Refused on its length alone: no game on this board can be that long, and reading it would
        // cost memory in proportion.
        problem = "its text of " + std::to_string(*size) + " bytes is longer than the " +
                  std::to_string(longest) + " a game on this board can take";
        return std::nullopt;
    }
    std::optional<GameState> state = SavedGame::ParseGameState(store.GetString(gameStateKey), &problem);
    return state;
}

bool GameStateSaver::RestoreStoredState() {
    std::string problem;
    std::optional<GameState> state = ReadStoredGameState(Store(), host_ ? host_->BoardSize() : 0, problem);
    if (!state && !problem.empty())
        engine::Log::Warning("The saved game is unreadable (" + problem + "); starting a fresh game");
    std::optional<UndoStack> undo;
    std::string undoText = Store().GetString(undoStackKey);
    if (state && !undoText.empty()) {
        std::string error;
        // The history keeps the text it is read from.
        undo = UndoStack::Read(std::move(undoText), &error);
        if (!undo)
            engine::Log::Warning("The saved undo history is unreadable (" + error +
                                 "); the game resumes without undo");
    }
    return LoadState(state, std::move(undo));
}

void GameStateSaver::Start() {
    // Every object of the scene exists now (the tray has filled): the current game is the live one.
    currentGameState = GetCurrentGameState();
}

GameStateSaver::GameState GameStateSaver::GetCurrentGameState() const {
    GameState state = host_ ? host_->Capture() : GameState{};
    state.gameOver = gameOverFlag;
    return state;
}

bool GameStateSaver::FitsBoard(const GameState& state) const {
    const int size = host_ ? host_->BoardSize() : 0;
    // Every column list must match too: a stored row of another length cannot be read cell by cell.
    if (size == 0 || state.boardData.Size() != size || !state.boardData.IsSquare()) {
        engine::Log::Warning(kSizeMismatch);
        return false;
    }
    return true;
}

bool GameStateSaver::LoadState(const std::optional<GameState>& gameState,
                               std::optional<UndoStack> undoStack) {
    if (!gameState || gameState->gameOver || !FitsBoard(*gameState)) {
        ClearState();
        return false;
    }
    host_->Resume(*gameState);
    const int size = host_->BoardSize();

    // Each stored snapshot of the history must fit the board as well, or undoing would break it.
    if (undoStack && !undoStack->BoardsAre(size)) {
        engine::Log::Warning(
            "The saved undo history does not match the board; the game resumes without undo");
        undoStack.reset();
    }
    _undoStack = std::move(undoStack);
    engine::Engine::Instance().resources().UnloadUnusedAssets();
    return true;
}

void GameStateSaver::ReplaceCurrentState() {
    // The writer starts from the history as it stands before this move.
    RunningGameWriter* writer = MoveWriter();
    if (!_undoStack) _undoStack.emplace();
    if (currentGameState) _undoStack->Push(std::move(*currentGameState));
    currentGameState = GetCurrentGameState();
    if (writer && !_undoStack->Empty()) writer->Pushed(_undoStack->Top(), *currentGameState);
}

GameStateSaver::BoardData GameStateSaver::RotateBoardData(const BoardData& data, TurnDirection dir) {
    if (!data.IsSquare()) return data;
    BoardData turned(data.Size());
    model::ForEachTurnedCell(dir, data.Size(), [&](GridCoord to, GridCoord from) {
        turned.Set(to.x, to.y, data.At(from.x, from.y));
    });
    return turned;
}

void GameStateSaver::OnBoardRotated(TurnDirection dir) {
    if (!currentGameState) return;
    RunningGameWriter* writer = MoveWriter();
    currentGameState->boardData = RotateBoardData(currentGameState->boardData, dir);
    if (_undoStack)
        _undoStack->TurnBoards([dir](const BoardData& data) { return RotateBoardData(data, dir); });
    if (writer) writer->Rotated(dir, *currentGameState);
}

void GameStateSaver::SaveState() {
    engine::SettingsStore& store = Store();
    static const std::string noHistory;
    // The history's text is kept with it: only the snapshots since the last save are encoded now.
    const std::string& undoText = _undoStack ? _undoStack->JsonText() : noHistory;
    // The writer's last texts are older than these: it must not write after them. When the last
    // texts it wrote are these (a pause after a move), the file holds them already, made durable by
    // the writer, and the pause writes nothing.
    const std::string gameText = SavedGame::ToJsonText(GetCurrentGameState());
    const RunningGameWriter::InFile written =
        moveWriter_ ? moveWriter_->Drain(store, &undoText, &gameText) : RunningGameWriter::InFile{};
    if (!written.game) store.SetString(gameStateKey, gameText);
    if (!written.undo) store.SetString(undoStackKey, undoText);
    store.Flush();
}

void GameStateSaver::ClearState() {
    engine::SettingsStore& store = Store();
    // Nothing of this game may be written after its keys are gone, and the keys the writer stored
    // must be known here to be deleted.
    moveWriterDue_ = false;
    if (moveWriter_) {
        moveWriter_->Drain(store);
        moveWriter_.reset();
    }
    if (store.HasKey(gameStateKey)) store.DeleteKey(gameStateKey);
    if (store.HasKey(undoStackKey)) store.DeleteKey(undoStackKey);
}

void GameStateSaver::SaveIfAllowed() {
    if (!saveBlocked) SaveState();
}

void GameStateSaver::Accelerate(int score) {
    if (host_) host_->SetAcceleratedScore(score);
}

void GameStateSaver::Undo() {
    if (!HasAvailableUndo()) return;
    if (services.isTutorial && services.isTutorial()) {
        ExecuteUndo(true);
        return;
    }
    if (HardCurrencyManager::Amount() <= 0) {
        const bool adReady = services.rewardedReady && services.rewardedReady() && services.showRewarded;
        if (!adReady) {
            if (services.showShop) services.showShop();
            return;
        }
        // The energy comes only with the watched video; a video closed early pays nothing.
        services.showRewarded([self = engine::Ref<GameStateSaver>(this)] {
            GameStateSaver* saver = self.Get();
            if (!saver || !saver->HasAvailableUndo()) return;
            HardCurrencyManager::SetAmount(1);
            saver->OpenUndoReminder();
        });
        return;
    }
    OpenUndoReminder();
}

void GameStateSaver::OpenUndoReminder() {
    engine::Ref<GameStateSaver> self(this);
    auto answer = [self](bool ok) {
        if (GameStateSaver* saver = self.Get()) saver->ExecuteUndo(ok);
    };
    if (services.showUndoReminder)
        services.showUndoReminder(answer);
    else
        answer(false);
}

void GameStateSaver::ExecuteUndo(bool flag) {
    if (!flag || !HasAvailableUndo() || !host_ || host_->BoardSize() == 0) {
        if (host_) host_->ScanBoard();
        return;
    }
    const bool tutorial = services.isTutorial && services.isTutorial();
    if (!tutorial && !HardCurrencyManager::TrySpend(1)) {
        engine::Log::Warning("Undo needs one energy and none is left; nothing was undone");
        host_->ScanBoard();
        return;
    }
    RunningGameWriter* writer = MoveWriter();
    GameState previous = _undoStack->Pop();
    host_->Undo(previous, currentGameState ? &*currentGameState : nullptr, FitsBoard(previous));
    currentGameState = std::move(previous);
    if (writer) writer->Popped(*currentGameState);
    OnUndo.Invoke();
}

void GameStateSaver::OnDestroy() {
    // The last moves reach the file, and the store's memory, before the next scene reads them.
    if (moveWriter_ && engine::Engine::Exists()) moveWriter_->Drain(Store());
    moveWriter_.reset();
    moveWriterDue_ = false;
}

} // namespace tessara
