#pragma once
// A tutorial step whose action lands on one board cell (a shape, the drill, the detonator). It shows
// the move with a drag demonstration: the arrow travels from where the player picks the piece up to
// the target cell, points there for a moment and starts again, until the step sees its action.

#include "core/model/GridCoord.h"
#include "ui/tutorial/BaseArrowPointerStep.h"

#include "engine/scene/Event.h"
#include "engine/scene/Object.h"

namespace tessara {

class Board;
class BoardTile;

class BaseBoardPlaceStep : public BaseArrowPointerStep {
public:
    // Seconds the arrow points at the target before the demonstration starts again.
    static constexpr float PointPause = 1.5f;

    engine::Ref<Board> board;
    // The target cell as the unturned board counts it; the cell itself is kept, so it is still the
    // target after the board has turned.
    GridCoord placeCoords{};
    engine::Ref<BoardTile> targetTile;

    // Raised once the demonstration begins to move (after any turn of the board has ended).
    engine::Event<> OnStartAnim;

    void Init() override;

    // Runs the demonstration from `initialPos` (world) until the step ends or is hidden.
    void StartDragAnim(engine::Vec3 initialPos);
    // Ends the demonstration where it is (the player has acted).
    void StopDragAnim();
    // Where the arrow points: just above the top of the target cell's stack.
    engine::Vec3 TargetPosition() const;
    bool IsDemonstrating() const { return demonstrating_; }

private:
    engine::Routine DragAnim(engine::Vec3 initialPos);

    engine::RoutineHandle dragRoutine_;
    bool demonstrating_ = false;
};

} // namespace tessara
