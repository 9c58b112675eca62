/*
 * Opens the purchase offer and sees to it that the caller's callback also runs when no popup can
 * be made.
 */
#include "ui/BuyUnlimitedGameplayController.h"

#include "ui/PurchaseUnlimitedGameplayPopup.h"

#include "persistence/PlayerDataManager.h"

#include "engine/Engine.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"

namespace tessara {

bool BuyUnlimitedGameplayController::ShouldShow() {
    return !PlayerDataManager::HasUnlimitedPlay();
}

void BuyUnlimitedGameplayController::ShowPopup(engine::Transform* canvas, std::function<void()> callback) {
    _popupCallback = std::move(callback);
    engine::Resources& resources = engine::Engine::Instance().resources();
    // A template once found is remembered; a missing one is looked up again on the next call.
    if (!_incentivePopupPrefab)
        _incentivePopupPrefab = resources.HasTemplate(PurchaseUnlimitedGameplayPopup::Path);
    PurchaseUnlimitedGameplayPopup* popup =
        _incentivePopupPrefab ? PurchaseUnlimitedGameplayPopup::GetInstance(canvas) : nullptr;
    if (!popup) {
        engine::Log::Error("Couldn't load PurchaseUnlimitedGameplay Incentive Popup from Resources");
        if (_popupCallback) _popupCallback();
        return;
    }
    resources.UnloadUnusedAssets();
    _incentivePopupInstance = &popup->gameObject();
    // The handler holds its own copy instead of this, so a later ShowPopup that replaces
    // _popupCallback does not affect it. The popup's three results are ignored.
    std::function<void()> kept = _popupCallback;
    popup->Init([kept](bool, bool, bool) {
        if (kept) kept();
    });
}

} // namespace tessara
