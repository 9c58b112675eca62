#pragma once
// Unlocks when the player's friend count reaches _targetFriendCount. Nothing in the game publishes the
// count yet, so this waits until something does.

#include "progression/StyleUnlockCondition.h"

#include "infra/IHandle.h"
#include "infra/Messages.h"

namespace tessara {

class InviteFriendsUnlockCondition : public StyleUnlockCondition,
                                     public Events::IHandle<Events::FriendCountMessage> {
public:
    InviteFriendsUnlockCondition(const StyleUnlockData& data, std::function<void()> unlockedCallback)
        : StyleUnlockCondition(std::move(unlockedCallback)), _targetFriendCount(data.TargetFriendCount()) {}

    void Init() override;
    void Handle(const Events::FriendCountMessage& message) override;

protected:
    void StopListening() override;

private:
    int _targetFriendCount = 0;
};

} // namespace tessara
