#pragma once
// The energy shop: one buy button per energy pack with the store's price on it. The shop stays open
// after a purchase, so several packs can be bought in one visit; closing reports how many purchases
// went through, were cancelled and failed.

#include "monetisation/PurchaseHandler.h"

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <array>
#include <functional>
#include <string>

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
} // namespace engine

namespace tessara {

class ShopPopup : public engine::Component {
public:
    static constexpr const char* Path = "Popups/Popup.Shop";
    // The shop's template (registered under Path by ui/PopupRegistry).
    static engine::GameObject* Build(engine::Transform* parent);
    // (purchases done, aborted, failed).
    using Callback = std::function<void(int, int, int)>;

    // The one live shop, created under `parent` from its template when there is none; null (logged)
    // when the template is missing.
    static ShopPopup* Instance(engine::Transform* parent);

    engine::Ref<engine::Button> closeButton;
    // One pair per energy pack, in the order t, s, m, l, xl, xxl; any may be absent.
    engine::Ref<engine::Button> tinyEnergyPackBuyButton, smallEnergyPackBuyButton, mediumEnergyPackBuyButton,
        largeEnergyPackBuyButton, extraLargeEnergyPackBuyButton, extraExtraLargeEnergyPackBuyButton;
    engine::Ref<engine::Text> tinyEnergyPackPriceText, smallEnergyPackPriceText, mediumEnergyPackPriceText,
        largeEnergyPackPriceText, extraLargeEnergyPackPriceText, extraExtraLargeEnergyPackPriceText;

    // Wires the buttons and shows the prices; nothing when already done.
    void Init(Callback callback);
    void Buy(const std::string& productID);
    // Destroys the shop and reports the three counts to the callback.
    void ClosePopup(Callback callback);
    void Close() { ClosePopup(callback_); }

    int purchaseDone() const { return _purchaseDone; }
    int purchaseAborted() const { return _purchaseAborted; }
    int purchaseFailed() const { return _purchaseFailed; }

private:
    struct Pack {
        const char* productId;
        engine::Ref<engine::Button>* button;
        engine::Ref<engine::Text>* price;
    };
    std::array<Pack, 6> Packs();
    void OnResult(PurchaseHandler::PurchaseResult result);

    Callback callback_;
    bool _initialized = false;
    bool closed_ = false;
    int _purchaseDone = 0;
    int _purchaseAborted = 0;
    int _purchaseFailed = 0;
};

} // namespace tessara
