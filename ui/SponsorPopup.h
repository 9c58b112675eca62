#pragma once
// The more-games popup: the partner app and the studio's other three games, each button opening the
// game's store page.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <array>
#include <functional>

namespace engine {
class Button;
class GameObject;
class Transform;
} // namespace engine

namespace tessara {

class SponsorPopup : public engine::Component {
public:
    static constexpr const char* Path = "Popups/Popup.MoreGames";
    static engine::GameObject* Build(engine::Transform* parent);
    // The one live popup, created under `parent` when there is none; null when the template is missing.
    static SponsorPopup* Instance(engine::Transform* parent);

    engine::Ref<engine::Button> closeButton, sorvantoButton;
    std::array<engine::Ref<engine::Button>, 3> gameButtons;

    // `callback` runs when the close button closes the popup.
    void Init(std::function<void()> callback);

private:
    bool closed_ = false;
};

} // namespace tessara
