#pragma once
// The pointer as the first touch: pressing while any touch exists, down and up on the first touch's
// began and ended phases. While no finger is on the screen it answers from mouse button 0 instead
// (unless mouseFallback is cleared), which is how the desktop game and the scripted test input drive it.

#include "core/BaseInput.h"
#include "core/EditorInput.h"

namespace tessara {

class TouchInput : public BaseInput {
public:
    // Read mouse button 0 while no touch exists.
    bool mouseFallback = true;

    bool IsPressing() const override;
    bool IsPressingDown() const override;
    bool IsPressingUp() const override;
    engine::Vec2 GetPointerPosition() const override;

private:
    bool UseMouse() const;

    EditorInput mouse_;
};

} // namespace tessara
