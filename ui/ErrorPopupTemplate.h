#pragma once
// The look of the error popup (online/ErrorPopup): a dimmed screen, a panel with the message, the
// send-report button and the close button. Registered under ErrorPopup::Path by ui/PopupRegistry.

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace tessara {

engine::GameObject* BuildErrorPopup(engine::Transform* parent);

} // namespace tessara
