/*
 * Keeps the menu's amounts current and opens the shop. The energy amount is written at the start
 * and then on each change message, while the high score is read again every frame. The shop button
 * and the no-energy message both end in OpenShop, which hands the new popup to the host found in
 * Start.
 */
#include "ui/TopBarManager.h"

#include "ui/PopupHost.h"
#include "ui/ShopPopup.h"

#include "infra/EventAggregator.h"
#include "persistence/HardCurrencyManager.h"
#include "persistence/PlayerDataManager.h"

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <string>

namespace tessara {

void TopBarManager::Start() {
    _canvasManager = FindPopupHost(gameObject());
    Events::EventAggregator::Subscribe(this);
    subscribed_ = true;
    if (engine::Button* shop = openShopButton.Get()) shop->onClick.Add(*this, [this] { OpenShop(); });
    WriteAmount();
}

void TopBarManager::OnDestroy() {
    // The flag covers a bar that is destroyed before Start has subscribed it.
    if (subscribed_) Events::EventAggregator::Unsubscribe(this);
}

void TopBarManager::Update() {
    if (engine::Text* label = highScoreLabel.Get())
        label->SetText(std::to_string(PlayerDataManager::HighScore()));
}

void TopBarManager::WriteAmount() {
    if (engine::Text* text = hardCurrencyAmountText.Get())
        text->SetText(std::to_string(HardCurrencyManager::Amount()));
}

void TopBarManager::Handle(const Events::HardCurrencyAmountChangedMessage&) {
    WriteAmount();
}

void TopBarManager::Handle(const Events::NoEnergyMessage&) {
    OpenShop();
}

void TopBarManager::OpenShop() {
    engine::GameObject* object =
        engine::Engine::Instance().resources().Instantiate(ShopPopup::Path, &transform());
    ShopPopup* shop = object ? object->GetComponent<ShopPopup>() : nullptr;
    if (!shop) {
        // An object without a ShopPopup could not be wired for closing, so it is removed instead
        // of being left on screen.
        if (object) engine::GameObject::Destroy(object);
        return;
    }
    // The close callback holds its own copy of the host reference and not `this`, so it does not
    // depend on the bar still existing.
    engine::Ref<engine::Component> host = _canvasManager;
    shop->Init([host](bool, bool, bool) {
        if (PopupHost* h = LivePopupHost(host)) h->ClosePopup();
    });
    if (PopupHost* h = LivePopupHost(_canvasManager)) h->OpenPopup(object);
}

} // namespace tessara
