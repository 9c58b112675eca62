/*
 * Finds the step's target cell and repeats a drag demonstration towards it. Init resolves the
 * cell, StartDragAnim launches the routine, and the routine loops until StopDragAnim or a new
 * start stops it.
 */
#include "ui/tutorial/BaseBoardPlaceStep.h"

#include "core/Board.h"
#include "core/BoardTile.h"
#include "core/ReducedMotion.h"
#include "ui/tutorial/TutorialArrow.h"

#include "engine/anim/Tween.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <sstream>

namespace tessara {

void BaseBoardPlaceStep::Init() {
    Board* b = board.Get();
    if (b && b->IsInside(placeCoords.x, placeCoords.y))
        targetTile = b->GetTileAt(placeCoords.x, placeCoords.y);
    // The step still runs without a target: TargetPosition then returns the step's own position,
    // so the arrow stays put.
    if (!targetTile) {
        std::ostringstream text;
        text << "Tutorial step target " << placeCoords << " is not a cell of the board";
        engine::Log::Error(text.str());
    }
    // The arrow faces the viewer and sits a unit in front of the step, so it never hides in a stack.
    if (TutorialArrow* a = arrow.Get()) a->transform().SetLocalPosition({0, 0, -1});
}

// Computed anew for each pass of the demonstration, so it follows a stack that has changed height
// or a board that has turned.
engine::Vec3 BaseBoardPlaceStep::TargetPosition() const {
    const BoardTile* tile = targetTile.Get();
    if (!tile) return transform().position();
    return tile->transform().TransformPoint(tile->LayerPosition(tile->StackSize())) +
           engine::Vec3(0, arrowUpOffset, 0);
}

void BaseBoardPlaceStep::StartDragAnim(engine::Vec3 initialPos) {
    arrowAnim.Kill();
    Trigger(TutorialArrow::Stop);
    // Placed at once, so the arrow waits at the starting point while the board finishes turning.
    transform().SetPosition(initialPos);
    StopRoutine(dragRoutine_);
    dragRoutine_ = StartRoutine(DragAnim(initialPos));
}

void BaseBoardPlaceStep::StopDragAnim() {
    // The routine goes first, as it is what starts new movements.
    StopRoutine(dragRoutine_);
    arrowAnim.Kill();
    demonstrating_ = false;
}

engine::Routine BaseBoardPlaceStep::DragAnim(engine::Vec3 initialPos) {
    // A missing board also ends the wait, which would otherwise never finish.
    co_await engine::WaitUntil([this] {
        const Board* live = board.Get();
        return !live || !live->IsRotating();
    });
    demonstrating_ = true;
    OnStartAnim.Invoke();
    while (true) {
        transform().SetPosition(initialPos);
        // Reduced motion: the demonstrated shape shows at its target instead of gliding there.
        arrowAnim =
            engine::Tweens::Move(transform(), TargetPosition(), ReducedMotion::MoveTime(arrowAnimDuration))
                .SetEase(engine::Ease::InSine);
        // Waits the full duration even if reduced motion shortens the move, so the rhythm stays
        // the same: 2 + 1.5 = 3.5 seconds a pass by default.
        co_await engine::WaitForSeconds(arrowAnimDuration);
        Trigger(TutorialArrow::PlayPoint);
        co_await engine::WaitForSeconds(PointPause);
        Trigger(TutorialArrow::Stop);
    }
}

} // namespace tessara
