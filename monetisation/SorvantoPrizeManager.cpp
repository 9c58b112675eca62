#include "monetisation/SorvantoPrizeManager.h"

#include "monetisation/DynamicLinksManager.h"

#include "infra/EventAggregator.h"
#include "persistence/HardCurrencyManager.h"
#include "persistence/PlayerDataManager.h"

#include "engine/ui/Button.h"

namespace tessara {

void SorvantoPrizeManager::Start() {
    Events::EventAggregator::Subscribe(this);
    subscribed_ = true;
    if (engine::Button* ok = okButton.Get()) ok->onClick.Add(*this, [this] { GetReward(); });
    // Listening now, so a link that started the game may be handed over.
    DynamicLinksManager::Instance();
}

void SorvantoPrizeManager::OnDestroy() {
    if (!_rewardClaimed) GetReward();
    if (subscribed_) Events::EventAggregator::Unsubscribe(this);
}

void SorvantoPrizeManager::Handle(const Events::SorvantoLoginRewardMessage&) {
    if (PlayerDataManager::GotSorvantoReward() || open_) return;
    open_ = true;
    if (openPopup)
        openPopup(popup.Get());
    else if (engine::GameObject* p = popup.Get())
        p->SetActive(true);
}

void SorvantoPrizeManager::GetReward() {
    // The prize is the player record's once: a second press, or a popup left over, grants nothing.
    if (!PlayerDataManager::GotSorvantoReward()) {
        PlayerDataManager::SorvantoRewardReceived();
        HardCurrencyManager::Add(prizeEnergy);
    }
    _rewardClaimed = true;
    Events::EventAggregator::Publish(Events::DisableSorvantoBannerMessage{});
    ClosePopup();
}

void SorvantoPrizeManager::ClosePopup() {
    if (!open_) return;
    open_ = false;
    if (closePopup)
        closePopup();
    else if (engine::GameObject* p = popup.Get())
        p->SetActive(false);
}

} // namespace tessara
