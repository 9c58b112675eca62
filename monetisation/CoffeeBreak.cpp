/*
 * Runs an endless routine, begun with the popup hidden, that waits in real time and skips the
 * whole round, popup included, when no interstitial is ready.
 */
#include "monetisation/CoffeeBreak.h"

#include "monetisation/AdsManager.h"

#include "engine/platform/Log.h"

namespace tessara {

void CoffeeBreak::Start() {
    if (engine::GameObject* p = popup.Get()) p->SetActive(false);
    StartRoutine(Breaks());
}

engine::Routine CoffeeBreak::Breaks() {
    for (;;) {
        co_await engine::WaitForSecondsRealtime(interval);
        engine::Log::Info("Time's up! Show popup.");
        AdsManager* ads = AdsManager::ExistingInstance();
        if (!ads || !ads->HasInterstitial()) continue;
        engine::Log::Info("Showing Popup!");
        if (engine::GameObject* p = popup.Get()) p->SetActive(true);
        co_await engine::WaitForSecondsRealtime(popupSeconds);
        engine::Log::Info("Showing Interstitial Ad!");
        // The manager is looked up again because it may have gone during the popup's wait.
        if (AdsManager* live = AdsManager::ExistingInstance()) live->ShowInterstitial({});
        if (engine::GameObject* p = popup.Get()) p->SetActive(false);
    }
}

} // namespace tessara
