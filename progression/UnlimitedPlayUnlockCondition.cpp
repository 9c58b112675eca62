/*
 * Fires at start if unlimited play is already bought, and otherwise waits on the message bus for
 * the purchase.
 */
#include "progression/UnlimitedPlayUnlockCondition.h"

#include "infra/EventAggregator.h"

namespace tessara {

void UnlimitedPlayUnlockCondition::Init() {
    if (UnlimitedPlayBought()) {
        // On this path Fire reaches Unsubscribe without a Subscribe before it.
        Fire();
        return;
    }
    Events::EventAggregator::Subscribe(this);
}

void UnlimitedPlayUnlockCondition::Handle(const Events::UnlimitedGameplayPurchasedMessage&) {
    Fire();
}

void UnlimitedPlayUnlockCondition::StopListening() {
    Events::EventAggregator::Unsubscribe(this);
}

} // namespace tessara
