/*
 * Answers each pointer query from the mouse or from the touches, choosing afresh on every call, so
 * the source can change as fingers come and go.
 */
#include "core/TouchInput.h"

#include "engine/platform/Input.h"

namespace tessara {

bool TouchInput::UseMouse() const {
    return mouseFallback && Source().touchCount() == 0;
}

bool TouchInput::IsPressing() const {
    if (UseMouse()) return mouse_.IsPressing();
    return Source().touchCount() > 0;
}

bool TouchInput::IsPressingDown() const {
    if (UseMouse()) return mouse_.IsPressingDown();
    const engine::Input& input = Source();
    // With mouseFallback off this is reached with no touches too, so the count is tested before
    // touch 0 is read.
    return input.touchCount() > 0 && input.GetTouch(0).phase == engine::TouchPhase::Began;
}

bool TouchInput::IsPressingUp() const {
    if (UseMouse()) return mouse_.IsPressingUp();
    const engine::Input& input = Source();
    return input.touchCount() > 0 && input.GetTouch(0).phase == engine::TouchPhase::Ended;
}

engine::Vec2 TouchInput::GetPointerPosition() const {
    if (UseMouse()) return mouse_.GetPointerPosition();
    const engine::Input& input = Source();
    return input.touchCount() > 0 ? input.GetTouch(0).position : engine::Vec2{};
}

} // namespace tessara
