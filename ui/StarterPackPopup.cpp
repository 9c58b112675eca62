/*
 * Builds the starter pack offer and runs it from opening to close. Build creates the widgets and
 * fills the component's references, and Init then attaches the buttons and requests the price.
 * Closing by button and closing after a successful purchase both end in ClosePopup, which reports
 * to the callback and destroys the popup. The countdown is left to a StarterPackTimer component on
 * its own text.
 */
#include "ui/StarterPackPopup.h"

#include "ui/PopupTemplates.h"
#include "ui/PurchaseWithSpinner.h"

#include "infra/Singleton.h"
#include "persistence/StarterPackTimer.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQueries.h"

namespace tessara {

StarterPackPopup* StarterPackPopup::Instance(engine::Transform* parent) {
    static ResourceManager<StarterPackPopup> manager(Path);
    return manager.Get(parent);
}

// Needs the references that Build fills in; a missing button is skipped. Both handlers hold a copy
// of the callback, since either of them may be the one that closes the offer.
void StarterPackPopup::Init(std::function<void()> callback) {
    if (engine::Button* close = closeButton.Get())
        close->onClick.Add(*this, [this, callback] { ClosePopup(callback); });
    if (engine::Button* buy = buyButton.Get())
        buy->onClick.Add(*this, [this, callback] { BuyStarterPack(callback); });
    ShowPrice(priceText.Get(), PurchaseHandler::starterPackID);
}

// The callback is used only on success, by way of ClosePopup. With another result nothing happens
// here, so the player can press the button again.
void StarterPackPopup::BuyStarterPack(std::function<void()> callback) {
    BuyWithSpinner(*this, PurchaseHandler::starterPackID,
                   [this, callback](PurchaseHandler::PurchaseResult result) {
                       if (result == PurchaseHandler::PurchaseResult::Success) ClosePopup(callback);
                   });
}

// The flag is set before the callback, so a close requested from inside it returns at once. The
// callback runs while the popup still exists, and an empty one is allowed.
void StarterPackPopup::ClosePopup(std::function<void()> callback) {
    if (closed_) return;
    closed_ = true;
    if (callback) callback();
    engine::GameObject::Destroy(&gameObject());
}

engine::GameObject* StarterPackPopup::Build(engine::Transform* parent) {
    engine::GameObject* root = MakePopupRoot("Popup.StarterPack", parent);
    auto* popup = root->AddComponent<StarterPackPopup>();
    engine::Transform& t = root->transform();
    MakeBackdrop(t);
    engine::Image* panel = MakePanel(t, "Panel", {0.5f, 0.5f}, {0, 0}, {920, 1160});
    engine::Transform& p = panel->transform();
    Localize(MakeText(p, "Title", "", 80, {0.5f, 1}, {0, -110}, {860, 120}, UiColors::Accent),
             "menu.starterpack");
    // What the pack holds, side by side.
    engine::Image* energy =
        MakePanel(p, "EnergyBox", {0.5f, 1}, {-210, -330}, {380, 240}, {0.2f, 0.22f, 0.32f, 1});
    // This amount and the pass hours below are literal text, not read from the product, so a
    // change to the pack's contents has to be made here as well.
    MakeText(energy->transform(), "EnergyAmount", "+55", 90, {0.5f, 0.5f}, {0, 25}, {340, 120},
             UiColors::Accent);
    Localize(MakeText(energy->transform(), "EnergyUnit", "", 38, {0.5f, 0.5f}, {0, -65}, {340, 60},
                      UiColors::Muted),
             "daily.energy");
    engine::Image* pass =
        MakePanel(p, "PassBox", {0.5f, 1}, {210, -330}, {380, 240}, {0.2f, 0.22f, 0.32f, 1});
    MakeText(pass->transform(), "PassHours", "48", 90, {0.5f, 0.5f}, {0, 25}, {340, 120}, UiColors::Accent);
    Localize(
        MakeText(pass->transform(), "PassUnit", "", 38, {0.5f, 0.5f}, {0, -65}, {340, 60}, UiColors::Muted),
        "starter.pass");
    engine::Text* body =
        Localize(MakeText(p, "Body", "", 44, {0.5f, 1}, {0, -540}, {820, 130}), "starter.body");
    body->SetWrap(true);
    Localize(MakeText(p, "OfferEndsLabel", "", 40, {0.5f, 1}, {0, -650}, {800, 60}, UiColors::Muted),
             "menu.offerends");
    engine::Text* timer = MakeText(p, "StarterPackTimer", "", 60, {0.5f, 1}, {0, -725}, {500, 80});
    // Sits on the text's own object, which is created empty here.
    timer->gameObject().AddComponent<StarterPackTimer>();
    engine::Button* buy =
        MakeButton(p, "BuyButton", "", {0.5f, 0}, {0, 290}, {560, 150}, UiColors::Positive, 56);
    popup->buyButton = buy;
    // The price goes on the buy button's own label, which is looked up by name; renaming the
    // button means changing this string too.
    popup->priceText = engine::ui::FindWidget<engine::Text>(&buy->gameObject(), "BuyButtonLabel");
    // Gives the label a caption from the start; Init later hands the same label to ShowPrice.
    Localize(popup->priceText.Get(), "shop.buy");
    popup->closeButton =
        Localize(MakeButton(p, "CloseButton", "", {0.5f, 0}, {0, 110}, {420, 130}, UiColors::Neutral, 54),
                 "common.close");
    return root;
}

} // namespace tessara
