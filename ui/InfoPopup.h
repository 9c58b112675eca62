#pragma once
// A small popup with a title, a line of text and a close button: the menu's stand-in for screens that
// come with later parts of the game (styles, achievements, leaderboard, more games, unlimited play)
// and the starter-pack offer while the store is closed.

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
    // The starter-pack offer: the same popup with the offer text and its countdown.
    static constexpr const char* StarterPackPath = "Popups/Popup.StarterPack";

    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> body;
    engine::Ref<engine::Button> closeButton;

    // Shows the texts of these ids; `onClose` runs once when the popup closes.
    void Init(const std::string& titleId, const std::string& bodyId, std::function<void()> onClose);
    void Close();

    // The two templates (registered under Path and StarterPackPath by ui/PopupRegistry).
    static engine::GameObject* Build(engine::Transform* parent);
    static engine::GameObject* BuildStarterPack(engine::Transform* parent);

private:
    std::function<void()> onClose_;
    bool closed_ = false;
};

} // namespace tessara
