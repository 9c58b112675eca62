/*
 * Fires from the stored high score in Init, which then never subscribes, or from a later score
 * message.
 */
#include "progression/ScoreReachedUnlockCondition.h"

#include "infra/EventAggregator.h"
#include "persistence/PlayerDataManager.h"

namespace tessara {

void ScoreReachedUnlockCondition::Init() {
    if (canUseItems && PlayerDataManager::HighScore() >= targetScore) {
        Fire();
        return;
    }
    Events::EventAggregator::Subscribe(this);
}

void ScoreReachedUnlockCondition::Handle(const Events::ScoreChangedMessage& message) {
    if (HasFired() || IsTutorial()) return;
    // The booster is asked about when the score arrives, so one used afterwards in that game does
    // not matter.
    if (message.score >= targetScore && (canUseItems || !UsedBooster())) Fire();
}

void ScoreReachedUnlockCondition::StopListening() {
    Events::EventAggregator::Unsubscribe(this);
}

} // namespace tessara
