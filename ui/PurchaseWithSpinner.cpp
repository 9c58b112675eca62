/*
 * Hides a screen behind a spinner for the length of a purchase, and puts store prices on labels.
 */
#include "ui/PurchaseWithSpinner.h"

#include "ui/LoadingPopup.h"

#include "infra/LocalizedText.h"

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace tessara {

bool BuyWithSpinner(engine::Component& screen, const std::string& productId,
                    std::function<void(PurchaseHandler::PurchaseResult)> onResult) {
    if (!PurchaseHandler::Instance()) return false;
    engine::GameObject& object = screen.gameObject();
    // Opened beside the screen and not inside it, so hiding the screen leaves the spinner visible.
    LoadingPopup* spinner = LoadingPopup::GetInstance(object.transform().parent());
    engine::Ref<LoadingPopup> spinnerRef = spinner;
    engine::Ref<engine::Component> screenRef = &screen;
    // Hidden before Buy, so that an answer given during the call itself still leaves the screen
    // shown.
    object.SetActive(false);
    PurchaseHandler::Buy(productId,
                         [spinnerRef, screenRef, onResult](PurchaseHandler::PurchaseResult result) {
                             // Closed before the screen is checked, so the spinner goes even when
                             // the screen is gone.
                             if (LoadingPopup* s = spinnerRef.Get()) s->ClosePopup();
                             engine::Component* live = screenRef.Get();
                             if (!live || live->IsDestroyPending()) return;
                             // Shown again before onResult, because the result handler may destroy
                             // the screen.
                             live->gameObject().SetActive(true);
                             if (onResult) onResult(result);
                         });
    return true;
}

void ShowPrice(engine::Text* label, const std::string& productId) {
    if (!label) return;
    const std::string price = PurchaseHandler::GetProductIDPrice(productId);
    if (price.empty()) return;
    // The store's text replaces the label's own, in every language.
    if (auto* localized = label->gameObject().GetComponent<LocalizedText>()) localized->SetEnabled(false);
    label->SetText(price);
}

} // namespace tessara
