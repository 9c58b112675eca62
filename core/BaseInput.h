#pragma once
// The pointer as the gameplay sees it: one finger or the mouse button, with "went down this frame" and
// "went up this frame", and its position in screen pixels with the origin at the bottom-left. The shape
// tray, the board rotator and the booster tray read the pointer through this so that touch and mouse
// behave alike.

#include "engine/math/Math.h"

#include <memory>

namespace engine {
class Input;
}

namespace tessara {

class BaseInput {
public:
    virtual ~BaseInput() = default;

    // A finger or the button is down.
    virtual bool IsPressing() const = 0;
    // It went down this frame.
    virtual bool IsPressingDown() const = 0;
    // It went up this frame.
    virtual bool IsPressingUp() const = 0;
    // Screen position in pixels, origin bottom-left.
    virtual engine::Vec2 GetPointerPosition() const = 0;

    // The game's pointer source: a TouchInput (which reads the mouse while no finger is down, so the
    // desktop game plays with either).
    static std::unique_ptr<BaseInput> GetInput();

    // Size of the drawing surface in pixels (the engine's configured size when nothing draws).
    static engine::Vec2 ScreenSize();

protected:
    // The running engine's input state.
    static engine::Input& Source();
};

} // namespace tessara
