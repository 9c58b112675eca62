#pragma once
// Records every move of the game in flight into a MoveHistory (persistence/MoveHistory.h): each dropped
// shape with the shapes offered beside it and where it went, each quarter turn, drill, detonator and
// undo, each with the board it left. The history is written under its own settings key whenever the
// running game is written on a pause or a quit, and when the scene goes; a resumed game continues its
// history when the stored one ends on the resumed board, and any other game begins a new one.

#include "engine/scene/Component.h"
#include "engine/scene/Connection.h"
#include "engine/scene/Object.h"
#include "persistence/MoveHistory.h"

#include <optional>
#include <vector>

namespace tessara {

class Board;
class BoosterTray;
class GameStateSaver;
class Shape;
class ShapeTray;

class MoveHistoryRecorder : public engine::Component {
public:
    engine::Ref<Board> board;
    engine::Ref<ShapeTray> shapeTray;
    engine::Ref<BoosterTray> boosterTray;
    engine::Ref<GameStateSaver> saver;

    // The moves so far (the start board alone before the first one).
    const SavedGame::MoveHistory& History() const { return history_; }
    // Writes the history under MoveHistory::Key, unless the saver writes nothing now (tutorial,
    // game over).
    void Save() const;

protected:
    // Every part of the scene is set up by now: the saver has resumed the game or begun a new one.
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Begin();
    void Subscribe();
    void Append(SavedGame::MoveRecord record);
    void OnShapePlaced(Shape* shape);
    void OnTrayChanged();
    void OnTurn(int turn);

    SavedGame::MoveHistory history_;
    // A dropped shape waits here until the tray has taken it away.
    std::optional<SavedGame::MoveRecord> pendingPlacement_;
    std::vector<engine::Connection> subscriptions_;
    bool begun_ = false;
    // The saver's block as last seen: the saver may be gone before this recorder when the scene ends.
    bool saveBlocked_ = false;
};

} // namespace tessara
