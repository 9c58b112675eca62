#pragma once
// A small popup with a title, a line of text and a close button: the menu's stand-in for screens that
// come with later parts of the game (styles, achievements, leaderboard).

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <functional>
#include <string>

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
} // namespace engine

namespace tessara {

class InfoPopup : public engine::Component {
public:
    static constexpr const char* Path = "Popups/Popup.Info";

    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> body;
    engine::Ref<engine::Button> closeButton;

    // Shows the texts of these ids; `onClose` runs once when the popup closes.
    void Init(const std::string& titleId, const std::string& bodyId, std::function<void()> onClose);
    void Close();

    // The popup's template (registered under Path by ui/PopupRegistry).
    static engine::GameObject* Build(engine::Transform* parent);

private:
    std::function<void()> onClose_;
    bool closed_ = false;
};

} // namespace tessara
