/*
 * Lets the board turn while the step waits and checks the rotation after each turn, blocking
 * rotation again once the target is reached.
 */
#include "ui/tutorial/SwipeStep.h"

#include "core/Board.h"
#include "ui/tutorial/TutorialArrow.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Animator.h"

namespace tessara {

void SwipeStep::Init() {
    // Like the board steps' arrow: facing the viewer, a unit in front of the step.
    if (TutorialArrow* a = arrow.Get()) a->transform().SetLocalPosition({0, 0, -1});
    if (Board* b = board.Get()) b->OnBoardRotated.Add(*this, [this](TurnDirection) { OnRotated(); });
}

void SwipeStep::StartStep() {
    Board* b = board.Get();
    if (!b) return;
    b->UnblockRotation();
    waiting_ = true;
    if (engine::Animator* animator = arrowAnimator.Get())
        animator->SetTrigger(swipeLeft ? TutorialArrow::PlaySwipeLeft : TutorialArrow::PlaySwipeRight);
}

void SwipeStep::OnRotated() {
    Board* b = board.Get();
    // The modulo makes a target of 4 compare as 0, a full turn back to the start. Other rotations
    // return with waiting_ still set, so the player can go on turning.
    if (!waiting_ || !b || b->CurrentRotation() != targetRotation % 4) return;
    waiting_ = false;
    if (engine::Animator* animator = arrowAnimator.Get()) animator->SetTrigger(TutorialArrow::Stop);
    if (TutorialArrow* a = arrow.Get()) a->gameObject().SetActive(false);
    b->BlockRotation();
    EndStep();
}

} // namespace tessara
