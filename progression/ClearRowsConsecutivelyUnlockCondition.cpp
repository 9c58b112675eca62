/*
 * Listens from Init on and fires at the first streak to reach the target: with a target of 3,
 * streaks of 1 and 2 do nothing.
 */
#include "progression/ClearRowsConsecutivelyUnlockCondition.h"

#include "infra/EventAggregator.h"

namespace tessara {

void ClearRowsConsecutivelyUnlockCondition::Init() {
    Events::EventAggregator::Subscribe(this);
}

void ClearRowsConsecutivelyUnlockCondition::Handle(const Events::LineClearedMessage& message) {
    if (HasFired() || IsTutorial()) return;
    if (message.streak >= _targetClearRowCount) Fire();
}

void ClearRowsConsecutivelyUnlockCondition::StopListening() {
    Events::EventAggregator::Unsubscribe(this);
}

} // namespace tessara
