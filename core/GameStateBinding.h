#pragma once
// Binds the saved-game keeper to the live scene: it is the keeper's view of the board, the shape tray,
// the score and the booster bar (GameStateHost), and it tells the keeper of every move (a placed
// shape, a used drill or detonator) and of every quarter turn of the board. It lives on the keeper's
// object; any of the parts may be absent (stripped-down scenes, tests).

#include "engine/scene/Component.h"
#include "engine/scene/Connection.h"
#include "engine/scene/Object.h"
#include "persistence/GameStateHost.h"

#include <vector>

namespace tessara {

class BaseBooster;
class Board;
class BoosterTray;
class GameRecordKeeper;
class GameStateSaver;
class ScoreManager;
class ShapeTray;

class GameStateBinding : public engine::Component, public GameStateHost {
public:
    engine::Ref<GameStateSaver> saver;
    engine::Ref<Board> board;
    engine::Ref<ShapeTray> shapeTray;
    engine::Ref<ScoreManager> scoreManager;
    engine::Ref<BoosterTray> boosterTray;

    // Scene start-up, after the board, the stage manager and the booster tray, before the shape tray
    // and the score manager: binds the keeper to these parts (a binding already on the keeper's
    // object is reused) and starts it, which restores a stored game or applies the accelerated start.
    static GameStateBinding* Bind(GameStateSaver& saver, Board* board, ShapeTray* shapeTray,
                                  ScoreManager* scoreManager, BoosterTray* boosterTray);

    SavedGame::GameState Capture() const override;
    int BoardSize() const override;
    void Resume(const SavedGame::GameState& state) override;
    void Undo(const SavedGame::GameState& previous, const SavedGame::GameState* undone,
              bool boardFits) override;
    void StartNewGame() override;
    void SetAcceleratedScore(int score) override;
    void ScanBoard() override;
    // The running game's record keeper on the saver's object (added by Bind).
    GameRecordKeeper* RecordKeeper() const;

protected:
    void OnDestroy() override;

private:
    void Subscribe();
    void OnBoosterUsed(BaseBooster* booster);
    // Rebuilds cell (x, y) from stored types, bottom first, coloured by layer.
    void BuildStack(int x, int y, const std::vector<model::BlockType>& types);
    void ApplyBoosterAmounts(const SavedGame::GameState& state, bool resetCooldowns);

    // The tray's, boosters' and board's events, replaced by each Bind.
    std::vector<engine::Connection> subscriptions_;
};

} // namespace tessara
