/*
 * Fires at once when the account is already linked; only otherwise does it subscribe and leave the
 * firing to a later connect message.
 */
#include "progression/FacebookUnlockCondition.h"

#include "infra/EventAggregator.h"

namespace tessara {

void FacebookUnlockCondition::Init() {
    if (FacebookLinked()) {
        Fire();
        return;
    }
    Events::EventAggregator::Subscribe(this);
}

void FacebookUnlockCondition::Handle(const Events::FacebookConnectMessage&) {
    Fire();
}

void FacebookUnlockCondition::StopListening() {
    Events::EventAggregator::Unsubscribe(this);
}

} // namespace tessara
