#pragma once
// The unlimited-play offer: no ads and no booster cooldowns for good, with the store's price on its
// buy button. A purchase closes it with success; a failure or a cancel is remembered and leaves it open,
// and closing it reports (false, failed, cancelled).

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

class PurchaseUnlimitedGameplayPopup : public engine::Component {
public:
    static constexpr const char* Path = "Popups/Popup.PurchaseUnlimitedGameplay";
    static engine::GameObject* Build(engine::Transform* parent);
    // A new offer under `parent` (each opening has its own); null when the template is missing.
    static PurchaseUnlimitedGameplayPopup* GetInstance(engine::Transform* parent);

    // (success, a purchase failed, a purchase was cancelled).
    using Callback = std::function<void(bool, bool, bool)>;

    engine::Ref<engine::Button> buyButton, closeButton;
    engine::Ref<engine::Text> price;

    void Init(Callback callback);
    void BuyUnlimitedGameplay();
    void ClosePopup();

    bool didFail() const { return _didFail; }
    bool didCancel() const { return _didCancel; }

private:
    void Finish(bool success);

    Callback callback_;
    bool _didFail = false;
    bool _didCancel = false;
    bool closed_ = false;
};

} // namespace tessara
