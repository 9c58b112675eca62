#pragma once
// The offer shown when the player touches a booster whose cooldown runs: watch a video to use the
// booster again at once, or buy unlimited play (with which no booster cools down). It shows the art of
// the booster concerned. The outcome goes to the opener's callback as four flags - show the video,
// purchase done, a purchase failed, a purchase was cancelled - and the popup destroys itself.
//
// The purchase runs through the store when one is given (SetPurchaseService); without a store the
// buy option is not offered.

#include "ui/LoadingPopup.h"

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "infra/BoosterType.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Transform;
} // namespace engine

namespace tessara {

class ResetBoosterCooldownPopup : public engine::Component {
public:
    static constexpr const char* Path = "Popups/ResetBoosterCooldownPopup";
    // The offer's template (registered under Path by ui/PopupRegistry).
    static engine::GameObject* Build(engine::Transform* parent);
    static constexpr const char* UnlimitedPlayProduct = "unlimited_play";
    static constexpr const char* LoadingPopupPath = LoadingPopup::Path;

    // The store's answer to a purchase; the values are the store's own.
    enum class PurchaseResult : int { Success = 0, Failed = 1, Cancelled = 2 };
    // Starts buying a product and answers once, later or at once.
    using PurchaseService =
        std::function<void(const std::string& productId, std::function<void(PurchaseResult)>)>;
    // (show the video, purchase done, a purchase failed, a purchase was cancelled).
    using Callback = std::function<void(bool, bool, bool, bool)>;

    // The badge of each booster that cools down, from the booster table; the offer shows its booster's.
    std::vector<std::pair<BoosterType, engine::Ref<engine::GameObject>>> boosterArt;
    // The badge of `type`, or null.
    engine::GameObject* ArtOf(BoosterType type) const;
    engine::Ref<engine::GameObject> buyUnlimitedPlayContainer;
    engine::Ref<engine::Button> buyUnlimitedPlayButton;
    engine::Ref<engine::Button> watchAdButton;
    engine::Ref<engine::Button> closeButton;

    // The store to buy through; set before SetBooster.
    void SetPurchaseService(PurchaseService service) { purchaseService_ = std::move(service); }

    // Shows the art of `type` (none for the undo booster) and, when the player does not own unlimited
    // play and a store is there, the buy option.
    void SetBooster(BoosterType type);
    // Wires the video and close buttons that are present.
    void Init(Callback onOutcome);
    // callback(true, false, failed, cancelled), then the popup is destroyed.
    virtual void WatchAd();
    // callback(false, didPurchase, failed, cancelled), then the popup is destroyed.
    virtual void Close(bool didPurchase);
    // Buys unlimited play: the popup hides behind the loading spinner until the store answers; a
    // success closes it, a failure or a cancel shows it again.
    void BuyUnlimitedPlay();

    bool DidFail() const { return _didFail; }
    bool DidCancel() const { return _didCancel; }
    bool IsClosed() const { return closed_; }

private:
    void Finish(bool showAd, bool didPurchase);
    void OnPurchaseResult(PurchaseResult result);

    Callback callback;
    PurchaseService purchaseService_;
    bool _didFail = false;
    bool _didCancel = false;
    bool closed_ = false;
    bool purchasing_ = false;
    engine::Ref<engine::GameObject> _loadingPopup;
};

} // namespace tessara
