#pragma once
// Keeps the running game resumable and undoable (one per gameplay scene). After every move - a
// placed shape, a drill or a detonator - it takes a snapshot of the game and pushes the previous one
// onto the undo stack. When the app is paused (window minimised or unfocused) or quits (window
// closed, Ctrl+C, SIGTERM) the current snapshot and the whole undo stack are written as JSON under
// the settings keys "GameState" and "UndoStack"; the next gameplay scene restores them. Between
// pauses a RunningGameWriter writes the same two texts after every move, undo and turn on a thread of
// its own, so a crash loses at most the move in flight. An older
// "GameState.json" in the data folder is imported once and deleted. When no game is resumed, the
// saver applies the accelerated start.
//
// The saver sees the live game only through the GameStateHost it is given (core/GameStateBinding),
// which also tells it of every move and every quarter turn.
//
// Stored text is never trusted: unreadable, wrong-typed or hostile data is logged and the scene
// starts a fresh game; only the two game keys are ever deleted, never the player record.

#include "core/model/TurnDirection.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "infra/BoosterType.h"
#include "persistence/GameStateHost.h"
#include "persistence/GameStateRecords.h"
#include "persistence/RunningGameWriter.h"
#include "persistence/UndoStack.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace tessara {

class GameStateSaver : public engine::Component {
public:
    // The stored records (their JSON form is in GameStateRecords.h and UndoStack.h).
    using GameState = SavedGame::GameState;
    using BoardData = SavedGame::BoardData;
    using BoosterData = SavedGame::BoosterData;
    using UndoStack = SavedGame::UndoStack;

    // Name of the older save file inside the persistent data folder.
    static constexpr const char* gameStatePath = "GameState.json";
    static constexpr const char* gameStateKey = "GameState";
    static constexpr const char* undoStackKey = "UndoStack";
    // An older save file with a score above this is ignored (and deleted).
    static constexpr int legacyScoreLimit = 60000;

    // What the undo path needs from the rest of the game. The session driver sets these when it wires
    // the scene; an unset entry has the neutral meaning given with it.
    struct UndoServices {
        // The tutorial is running: undo is applied at once and costs nothing. Unset: no tutorial.
        std::function<bool()> isTutorial;
        // A rewarded video is ready, and showing one with the action that pays for it (run only once
        // the player has watched it to the end). Unset: none is ever ready.
        std::function<bool()> rewardedReady;
        std::function<void(std::function<void()> reward)> showRewarded;
        // Opens the shop (GameManager.ShowShopScreen). Unset: nothing opens.
        std::function<void()> showShop;
        // Opens the undo explanation with its answer callback (GameManager.ShowUndoReminder). Unset:
        // nobody can be asked, so the answer is no.
        std::function<void(std::function<void(bool)>)> showUndoReminder;
    };

    UndoServices services;

    // When set, pause and quit write nothing (game over, tutorial, developer panel).
    bool saveBlocked = false;
    // The no-more-moves routine is running; snapshots taken meanwhile are marked gameOver.
    bool gameOverFlag = false;
    // Created on the first recorded move (or restored); none before.
    std::optional<UndoStack> _undoStack;
    // The game after the latest move.
    std::optional<GameState> currentGameState;

    // Raised after an undo has been applied.
    engine::Event<> OnUndo;

    // Scene start-up (through GameStateBinding::Bind): follows the engine's pause and quit, then
    // restores a stored game or starts a new one. The host must stay alive while it is the saver's,
    // or call ForgetHost first.
    void Init(GameStateHost* host);
    // The host is going; the saver sees no live game from now on.
    void ForgetHost(const GameStateHost* host);

    // Writes "GameState" (a fresh snapshot) and "UndoStack" (empty text when there is none).
    void SaveState();
    // Deletes both keys (each only when present).
    void ClearState();
    void BlockSave() { saveBlocked = true; }
    void SetGameOverFlag(bool active) { gameOverFlag = active; }
    bool GetGameOverFlag() const { return gameOverFlag; }
    bool HasAvailableUndo() const { return _undoStack && !_undoStack->Empty(); }
    // Waits until every move recorded so far is in the settings file (tests, benchmarks).
    void WaitForMoveWrites();
    // Waits the same, as time passes in a game: the writer's texts stay for the next pause.
    void WaitUntilMovesWritten();

    // The undo booster's action: checks the energy (a rewarded video watched to the end pays one,
    // otherwise the shop opens), then asks through the undo explanation and applies the undo on OK.
    void Undo();
    // Applies the undo when `flag` is true (OK); on false only rescans the board.
    void ExecuteUndo(bool flag);
    void Accelerate(int score);

    // A snapshot of the live game.
    GameState GetCurrentGameState() const;
    // Restores a snapshot onto the live scene. Answers false when it was rejected (absent, marked
    // gameOver, of another board size); the stored state is then cleared.
    bool LoadState(const std::optional<GameState>& gameState, std::optional<UndoStack> undoStack);
    // Records a move: pushes the current snapshot and takes a new one.
    void ReplaceCurrentState();
    // Keeps every stored board aligned with the board after a quarter turn.
    void OnBoardRotated(TurnDirection dir);

    // The board turned `dir` by a quarter: the same turn applied to a stored board.
    static BoardData RotateBoardData(const BoardData& data, TurnDirection dir);
    // The running game kept in the store, or nullopt with the reason in `problem` (empty when there
    // is none). A text longer than any game on a board of `boardSize` (0: the largest board) is
    // refused on its length before it is read, so a huge stored text costs no memory.
    static std::optional<GameState> ReadStoredGameState(const engine::SettingsStore& store, int boardSize,
                                                        std::string& problem);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // The older save file; true when it was imported and restored.
    bool ImportLegacyFile();
    // The stored keys; true when a game was restored from them.
    bool RestoreStoredState();
    void SaveIfAllowed();
    // Checks a snapshot against the live board; logs and answers false when it does not fit.
    bool FitsBoard(const GameState& state) const;
    void OpenUndoReminder();
    // Starts the per-move writer on the game as restored (or fresh), with the first move.
    void StartMoveWriter();
    // The per-move writer, started on first use; null while saving is blocked or after ClearState.
    RunningGameWriter* MoveWriter();

    std::unique_ptr<RunningGameWriter> moveWriter_;
    bool moveWriterDue_ = false;
    // The live game. The host (a GameStateBinding on the saver's own object) tells the saver through
    // ForgetHost before it goes, so this never dangles.
    GameStateHost* host_ = nullptr;
    // The engine's pause and quit, replaced by each Init.
    std::vector<engine::Connection> subscriptions_;
};

} // namespace tessara
