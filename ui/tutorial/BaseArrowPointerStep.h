#pragma once
// A tutorial step that points at something with the animated arrow. The step's object is what moves:
// the arrow hangs under it, so placing the step places the arrow.

#include "ui/tutorial/BaseTutorialStep.h"

#include "engine/anim/TweenHandle.h"
#include "engine/math/Math.h"
#include "engine/scene/Object.h"

namespace engine {
class Animator;
}

namespace tessara {

class TutorialArrow;

class BaseArrowPointerStep : public BaseTutorialStep {
public:
    // World units above the target the arrow's tip rests at.
    float arrowUpOffset = 0.2f;
    // Seconds the drag demonstration takes from its start to the target.
    float arrowAnimDuration = 2;
    // The arrow (a child of this step's object) and its animator.
    engine::Ref<TutorialArrow> arrow;
    engine::Ref<engine::Animator> arrowAnimator;
    // The running movement of the step's object.
    engine::TweenHandle arrowAnim;

    // Stops the movement, puts the step at `target` raised by arrowUpOffset and starts pointing.
    void PlaceArrowAt(engine::Vec3 target);

protected:
    void Trigger(const char* name);
    void ShowArrow(bool shown);
};

} // namespace tessara
