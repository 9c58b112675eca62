#pragma once
// The tutorial's pointing arrow: a flat arrow facing the camera with its tip at its object's origin,
// driven by an animator with the triggers "PlayPoint" (bob towards the tip), "PlaySwipeLeft" and
// "PlaySwipeRight" (sweep sideways, showing a swipe) and "Stop" (rest where it is placed).

#include "engine/anim/TweenHandle.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Animator;
class Transform;
} // namespace engine

namespace tessara {

class TutorialArrow : public engine::Component {
public:
    static constexpr const char* PlayPoint = "PlayPoint";
    static constexpr const char* Stop = "Stop";
    static constexpr const char* PlaySwipeLeft = "PlaySwipeLeft";
    static constexpr const char* PlaySwipeRight = "PlaySwipeRight";

    // World units the bob travels, and the seconds of one bob.
    float pointDistance = 0.6f;
    float pointPeriod = 0.45f;
    // World units a swipe sweep travels, and its seconds.
    float swipeDistance = 6;
    float swipeDuration = 1.1f;

    // An arrow object under `parent`, with its mesh and animator; scale sets its size (world units
    // from the tip to the tail end).
    static TutorialArrow* Create(engine::Transform& parent, float length = 2.2f);

    engine::Animator* Animator() const { return animator_; }
    // Points the arrow sideways (for a swipe) instead of down.
    void PointSideways(bool left);
    // What the arrow is doing now: the last trigger it acted on ("" before the first).
    const char* State() const { return state_; }

protected:
    void Awake() override;
    // A hidden arrow stops moving; it rests where it is placed when shown again.
    void OnDisable() override { StopMotion(); }

private:
    void StopMotion();
    void StartPoint();
    void StartSwipe(float direction);

    engine::Animator* animator_ = nullptr;
    // The mesh's resting local position; the motions move the mesh object, never this one.
    engine::Transform* mesh_ = nullptr;
    engine::TweenHandle motion_;
    const char* state_ = "";
};

} // namespace tessara
