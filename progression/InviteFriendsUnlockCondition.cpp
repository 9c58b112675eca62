/*
 * Subscribes without looking at any present count, so only a message arriving after Init can fire
 * it; a count equal to the target is enough.
 */
#include "progression/InviteFriendsUnlockCondition.h"

#include "infra/EventAggregator.h"

namespace tessara {

void InviteFriendsUnlockCondition::Init() {
    Events::EventAggregator::Subscribe(this);
}

void InviteFriendsUnlockCondition::Handle(const Events::FriendCountMessage& message) {
    if (HasFired()) return;
    if (message.friendCount >= _targetFriendCount) Fire();
}

void InviteFriendsUnlockCondition::StopListening() {
    Events::EventAggregator::Unsubscribe(this);
}

} // namespace tessara
