/*
 * Answers the pointer queries from mouse button 0 and the mouse position, asking Source() afresh
 * on every call and keeping no state.
 */
#include "core/EditorInput.h"

#include "engine/platform/Input.h"

namespace tessara {

bool EditorInput::IsPressing() const {
    return Source().GetMouseButton(0);
}

bool EditorInput::IsPressingDown() const {
    return Source().GetMouseButtonDown(0);
}

bool EditorInput::IsPressingUp() const {
    return Source().GetMouseButtonUp(0);
}

engine::Vec2 EditorInput::GetPointerPosition() const {
    return Source().mousePosition();
}

} // namespace tessara
