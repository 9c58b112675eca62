/*
 * Sells energy packs and counts how the purchases ended. Build lays out the rows and stores their
 * widgets; Init connects them to product ids and prices. A press goes through Buy to the purchase
 * handler, and OnResult adds the outcome to one of three counters. The popup stays open between
 * purchases, and ClosePopup reports the totals to the opener once.
 */
#include "ui/ShopPopup.h"

#include "ui/PopupTemplates.h"
#include "ui/PurchaseWithSpinner.h"

#include "infra/Singleton.h"
#include "persistence/HardCurrencyManager.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQueries.h"

namespace tessara {

ShopPopup* ShopPopup::Instance(engine::Transform* parent) {
    // Created on the first call and shared by all later ones.
    static ResourceManager<ShopPopup> manager(Path);
    return manager.Get(parent);
}

// Ties each product id to its button and price label. The pointers lead to members of this popup,
// so a Pack must not outlive it.
std::array<ShopPopup::Pack, 6> ShopPopup::Packs() {
    return {{{PurchaseHandler::tinyEnergyID, &tinyEnergyPackBuyButton, &tinyEnergyPackPriceText},
             {PurchaseHandler::smallEnergyID, &smallEnergyPackBuyButton, &smallEnergyPackPriceText},
             {PurchaseHandler::mediumEnergyID, &mediumEnergyPackBuyButton, &mediumEnergyPackPriceText},
             {PurchaseHandler::largeEnergyID, &largeEnergyPackBuyButton, &largeEnergyPackPriceText},
             {PurchaseHandler::extraLargeEnergyID, &extraLargeEnergyPackBuyButton,
              &extraLargeEnergyPackPriceText},
             {PurchaseHandler::extraExtraLargeEnergyID, &extraExtraLargeEnergyPackBuyButton,
              &extraExtraLargeEnergyPackPriceText}}};
}

void ShopPopup::Init(Callback callback) {
    // A second Init would add every click handler again and clear the counters, so it is ignored,
    // together with its callback.
    if (_initialized) return;
    _purchaseDone = _purchaseAborted = _purchaseFailed = 0;
    callback_ = callback;
    if (engine::Button* close = closeButton.Get())
        close->onClick.Add(*this, [this, callback] { ClosePopup(callback); });
    for (const Pack& pack : Packs()) {
        // The handler keeps its own copy of the id, since the Pack is gone when the button is
        // pressed.
        const std::string id = pack.productId;
        // Build fills four of the six packs, so the button reference can be empty. ShowPrice is
        // still called for the other two.
        if (engine::Button* buy = pack.button->Get()) buy->onClick.Add(*this, [this, id] { Buy(id); });
        ShowPrice(pack.price->Get(), id);
    }
    _initialized = true;
}

void ShopPopup::Buy(const std::string& productID) {
    BuyWithSpinner(*this, productID, [this](PurchaseHandler::PurchaseResult result) { OnResult(result); });
}

void ShopPopup::OnResult(PurchaseHandler::PurchaseResult result) {
    switch (result) {
    case PurchaseHandler::PurchaseResult::Success:
        ++_purchaseDone;
        break;
    case PurchaseHandler::PurchaseResult::Failed:
        ++_purchaseFailed;
        break;
    case PurchaseHandler::PurchaseResult::Cancelled:
        ++_purchaseAborted;
        break;
    }
    // Runs after every outcome, including failed and cancelled purchases.
    PurchaseHandler::ClearCanShowAdLater();
}

void ShopPopup::ClosePopup(Callback callback) {
    if (closed_) return;
    closed_ = true;
    engine::GameObject::Destroy(&gameObject());
    // The order is done, aborted, failed: two purchases and one cancelled attempt give (2, 1, 0).
    // The closed_ flag keeps a second press from reporting again.
    if (callback) callback(_purchaseDone, _purchaseAborted, _purchaseFailed);
}

engine::GameObject* ShopPopup::Build(engine::Transform* parent) {
    engine::GameObject* root = MakePopupRoot("ShopPopup", parent);
    auto* shop = root->AddComponent<ShopPopup>();
    engine::Transform& t = root->transform();
    MakeBackdrop(t);
    engine::Image* panel = MakePanel(t, "Panel", {0.5f, 0.5f}, {0, 0}, {940, 1420});
    engine::Transform& p = panel->transform();
    Localize(MakeText(p, "Title", "", 80, {0.5f, 1}, {0, -110}, {860, 120}, UiColors::Accent), "shop.title");
    // Each row holds the addresses of the popup's references, so the loop below can fill them
    // without knowing which pack it is building.
    const struct {
        const char* name;
        int energy;
        engine::Ref<engine::Button>* button;
        engine::Ref<engine::Text>* price;
    } rows[] = {
        {"TinyEnergyPack", HardCurrencyManager::tinyPack, &shop->tinyEnergyPackBuyButton,
         &shop->tinyEnergyPackPriceText},
        {"SmallEnergyPack", HardCurrencyManager::smallPack, &shop->smallEnergyPackBuyButton,
         &shop->smallEnergyPackPriceText},
        {"MediumEnergyPack", HardCurrencyManager::mediumPack, &shop->mediumEnergyPackBuyButton,
         &shop->mediumEnergyPackPriceText},
        {"LargeEnergyPack", HardCurrencyManager::largePack, &shop->largeEnergyPackBuyButton,
         &shop->largeEnergyPackPriceText},
    };
    // The two largest packs are not sold by the store, so the shop has no buttons for them.
    float y = -290;
    for (const auto& row : rows) {
        const std::string name = row.name;
        engine::Image* box = MakePanel(p, name, {0.5f, 1}, {0, y}, {860, 210}, {0.2f, 0.22f, 0.32f, 1});
        engine::Transform& b = box->transform();
        MakeText(b, name + "Amount", "+" + std::to_string(row.energy), 80, {0, 0.5f}, {170, 18}, {280, 110},
                 UiColors::Accent);
        Localize(MakeText(b, name + "Unit", "", 36, {0, 0.5f}, {170, -58}, {280, 50}, UiColors::Muted),
                 "daily.energy");
        // The label inside the button doubles as the price text. It is found by name, the button's
        // name plus "Label", so a change to the button's name has to be made in the lookup too.
        engine::Button* button =
            MakeButton(b, name + "BuyButton", "", {1, 0.5f}, {-210, 0}, {360, 140}, UiColors::Positive, 50);
        *row.button = button;
        *row.price = engine::ui::FindWidget<engine::Text>(&button->gameObject(), name + "BuyButtonLabel");
        // The label starts with the general buy text; Init later passes the same label to
        // ShowPrice.
        Localize(row.price->Get(), "shop.buy");
        // Boxes are 210 tall and 240 apart, which leaves gaps of 30; the four rows sit at -290,
        // -530, -770 and -1010.
        y -= 240;
    }
    shop->closeButton =
        MakeButton(p, "CloseButton", "CLOSE", {0.5f, 0}, {0, 110}, {400, 130}, UiColors::Neutral, 56);
    Localize(shop->closeButton.Get(), "common.close");
    return root;
}

} // namespace tessara
