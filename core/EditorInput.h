#pragma once
// The pointer as mouse button 0: held, pressed this frame, released this frame, at the mouse position.

#include "core/BaseInput.h"

namespace tessara {

class EditorInput : public BaseInput {
public:
    bool IsPressing() const override;
    bool IsPressingDown() const override;
    bool IsPressingUp() const override;
    engine::Vec2 GetPointerPosition() const override;
};

} // namespace tessara
