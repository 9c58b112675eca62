/*
 * Runs one purchase offer from opening to a single report. GetInstance instantiates the popup from
 * its resource path, Init must follow to store the callback and connect the buttons, and each buy
 * attempt goes through BuyWithSpinner. Success and the close button both end in Finish, which
 * reports and destroys the popup; the other results set a flag that the later report carries.
 */
#include "ui/PurchaseUnlimitedGameplayPopup.h"

#include "ui/PopupTemplates.h"
#include "ui/PurchaseWithSpinner.h"

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQueries.h"

namespace tessara {

PurchaseUnlimitedGameplayPopup* PurchaseUnlimitedGameplayPopup::GetInstance(engine::Transform* parent) {
    engine::GameObject* object = engine::Engine::Instance().resources().Instantiate(Path, parent);
    auto* popup = object ? object->GetComponent<PurchaseUnlimitedGameplayPopup>() : nullptr;
    // An object without the component is of no use to the caller and would stay under the parent,
    // so it is removed before null is returned.
    if (!popup && object) engine::GameObject::Destroy(object);
    return popup;
}

void PurchaseUnlimitedGameplayPopup::Init(Callback callback) {
    _didFail = _didCancel = false;
    callback_ = std::move(callback);
    if (engine::Button* close = closeButton.Get()) close->onClick.Add(*this, [this] { ClosePopup(); });
    if (engine::Button* buy = buyButton.Get()) buy->onClick.Add(*this, [this] { BuyUnlimitedGameplay(); });
    ShowPrice(price.Get(), PurchaseHandler::unlimitedPlayID);
}

void PurchaseUnlimitedGameplayPopup::BuyUnlimitedGameplay() {
    BuyWithSpinner(*this, PurchaseHandler::unlimitedPlayID, [this](PurchaseHandler::PurchaseResult result) {
        switch (result) {
        case PurchaseHandler::PurchaseResult::Success:
            Finish(true);
            return;
        case PurchaseHandler::PurchaseResult::Cancelled:
            // The flags add up over attempts: a cancel, then a failure, then closing reports
            // (false, true, true).
            _didCancel = true;
            break;
        case PurchaseHandler::PurchaseResult::Failed:
            _didFail = true;
            break;
        }
        // Reached after a cancel or a failure, with the popup still open for another try; success
        // has returned above.
        PurchaseHandler::ClearCanShowAdLater();
    });
}

void PurchaseUnlimitedGameplayPopup::ClosePopup() {
    Finish(false);
}

void PurchaseUnlimitedGameplayPopup::Finish(bool success) {
    if (closed_) return;
    // Set before the callback, so that a callback which closes the popup again can't cause a
    // second report.
    closed_ = true;
    if (callback_) callback_(success, _didFail, _didCancel);
    engine::GameObject::Destroy(&gameObject());
}

engine::GameObject* PurchaseUnlimitedGameplayPopup::Build(engine::Transform* parent) {
    engine::GameObject* root = MakePopupRoot("Popup.PurchaseUnlimitedGameplay", parent);
    auto* popup = root->AddComponent<PurchaseUnlimitedGameplayPopup>();
    engine::Transform& t = root->transform();
    MakeBackdrop(t);
    engine::Image* panel = MakePanel(t, "Panel", {0.5f, 0.5f}, {0, 0}, {920, 1000});
    engine::Transform& p = panel->transform();
    Localize(MakeText(p, "Title", "", 80, {0.5f, 1}, {0, -110}, {860, 120}, UiColors::Accent),
             "menu.unlimited");
    MakeText(p, "Infinity", "\xE2\x88\x9E", 200, {0.5f, 1}, {0, -300}, {400, 220}, UiColors::Accent);
    engine::Text* body =
        Localize(MakeText(p, "Body", "", 46, {0.5f, 1}, {0, -490}, {820, 150}), "unlimited.body");
    body->SetWrap(true);
    engine::Button* buy =
        MakeButton(p, "BuyButton", "", {0.5f, 0}, {0, 290}, {560, 150}, UiColors::Positive, 56);
    popup->buyButton = buy;
    // The buy label doubles as the price label: it gets the localized buy text here, and Init
    // replaces that when the store gives a price.
    popup->price = engine::ui::FindWidget<engine::Text>(&buy->gameObject(), "BuyButtonLabel");
    Localize(popup->price.Get(), "shop.buy");
    popup->closeButton =
        Localize(MakeButton(p, "CloseButton", "", {0.5f, 0}, {0, 110}, {420, 130}, UiColors::Neutral, 54),
                 "common.close");
    return root;
}

} // namespace tessara
