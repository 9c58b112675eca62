/*
 * Polls each frame until the reward panel is down and an ads manager exists, shows the rectangle
 * once, and hides it on disable or destroy; showing_ keeps both calls from repeating.
 */
#include "ui/GameOverAdSlot.h"

#include "monetisation/AdsManager.h"

namespace tessara {

void GameOverAdSlot::Update() {
    const engine::GameObject* panel = rewardPanel.Get();
    const bool panelUp = panel && panel->activeSelf();
    if (panelUp || showing_) return;
    if (AdsManager* ads = AdsManager::ExistingInstance()) {
        ads->ShowMREC();
        showing_ = true;
    }
}

void GameOverAdSlot::Hide() {
    if (!showing_) return;
    showing_ = false;
    if (AdsManager* ads = AdsManager::ExistingInstance()) ads->HideMREC();
}

void GameOverAdSlot::OnDisable() {
    Hide();
}

void GameOverAdSlot::OnDestroy() {
    Hide();
}

} // namespace tessara
