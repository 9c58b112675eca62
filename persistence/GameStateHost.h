#pragma once
// What the saved-game keeper (GameStateSaver) needs of the running game, given to it by the scene's
// wiring (core/GameStateBinding). The keeper owns the snapshots, the undo history and the stored
// keys; the host reads the live board, streak, offered shapes, booster amounts and score into a
// snapshot and puts a snapshot back onto them.

#include "persistence/GameStateRecords.h"

namespace tessara {

class GameStateHost {
public:
    virtual ~GameStateHost() = default;

    // The live game as a snapshot (its gameOver mark is the keeper's to set).
    virtual SavedGame::GameState Capture() const = 0;
    // The side of the live board; 0 without a board.
    virtual int BoardSize() const = 0;
    // A stored game resumes on the fresh scene: stacks, offered shapes, score, streak and booster
    // amounts as stored, then the tray looks for places again.
    virtual void Resume(const SavedGame::GameState& state) = 0;
    // An undo puts the game back to `previous`. `undone` is the snapshot being undone (its offer
    // becomes the next refill when one shape is restored); the board cells change only when
    // `boardFits`.
    virtual void Undo(const SavedGame::GameState& previous, const SavedGame::GameState* undone,
                      bool boardFits) = 0;
    // No game was resumed: the accelerated start is applied when one is due.
    virtual void StartNewGame() = 0;
    virtual void SetAcceleratedScore(int score) = 0;
    // The tray looks for a place for every offered shape again.
    virtual void ScanBoard() = 0;
};

} // namespace tessara
