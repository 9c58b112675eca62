/*
 * Moves the step's object and drives the arrow's animator and visibility, each skipped when its
 * reference is empty.
 */
#include "ui/tutorial/BaseArrowPointerStep.h"

#include "ui/tutorial/TutorialArrow.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Animator.h"

namespace tessara {

void BaseArrowPointerStep::PlaceArrowAt(engine::Vec3 target) {
    // A movement still running would go on setting the position and pull the arrow off the target.
    arrowAnim.Kill();
    transform().SetPosition(target + engine::Vec3(0, arrowUpOffset, 0));
    Trigger(TutorialArrow::PlayPoint);
}

void BaseArrowPointerStep::Trigger(const char* name) {
    if (engine::Animator* animator = arrowAnimator.Get()) animator->SetTrigger(name);
}

void BaseArrowPointerStep::ShowArrow(bool shown) {
    if (TutorialArrow* a = arrow.Get()) a->gameObject().SetActive(shown);
}

} // namespace tessara
