#pragma once
// What the event system calls on components that react to the pointer. A press goes to the nearest
// press handler at or above the topmost element hit; a drag to the nearest drag handler.

#include "engine/math/Math.h"

namespace engine {

class PointerPressHandler {
public:
    virtual ~PointerPressHandler() = default;
    // Whether the handler takes presses now (a disabled button still swallows them).
    virtual bool AcceptsPointer() const = 0;
    virtual void OnPointerDown() {}
    // The press ended; `click` is true when it was released over the same element and not dragged.
    virtual void OnPointerUp(bool click) = 0;
};

class PointerDragHandler {
public:
    virtual ~PointerDragHandler() = default;
    virtual bool AcceptsPointer() const = 0;
    virtual void OnBeginDrag() {}
    // The pointer moved by `delta` canvas units (y up) while dragging.
    virtual void OnDrag(Vec2 delta) = 0;
    virtual void OnEndDrag() {}
    // The mouse wheel turned by `steps` (positive away from the user) over the handler.
    virtual void OnScroll(float /*steps*/) {}
};

} // namespace engine
