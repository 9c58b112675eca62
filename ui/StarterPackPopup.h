#pragma once
// The starter pack offer: what it holds, the time left on the offer and a buy button with the store's
// price. A purchase closes the offer; a failure or a cancel leaves it open.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <functional>

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
} // namespace engine

namespace tessara {

class StarterPackPopup : public engine::Component {
public:
    static constexpr const char* Path = "Popups/Popup.Starterpack";
    static engine::GameObject* Build(engine::Transform* parent);
    // The one live offer, created under `parent` when there is none; null when the template is missing.
    static StarterPackPopup* Instance(engine::Transform* parent);

    engine::Ref<engine::Button> closeButton, buyButton;
    engine::Ref<engine::Text> priceText;

    // `callback` runs once, when the offer closes (bought or not).
    void Init(std::function<void()> callback);
    void BuyStarterPack(std::function<void()> callback);
    void ClosePopup(std::function<void()> callback);

private:
    bool closed_ = false;
};

} // namespace tessara
