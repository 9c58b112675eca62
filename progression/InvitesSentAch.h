#pragma once
// Have numberOfFriends friends: the progress follows the friend count, down as well as up, until it
// is complete. Nothing in the game sends the friend count yet, so this one waits for a sender.

#include "progression/BaseAch.h"

#include "infra/Messages.h"

namespace tessara {

class InvitesSentAch : public BaseAch, public Events::IHandle<Events::FriendCountMessage> {
public:
    int numberOfFriends = 1;

    void Handle(const Events::FriendCountMessage& message) override {
        SetProgress(static_cast<float>(message.friendCount) / static_cast<float>(numberOfFriends) * 100);
    }

protected:
    bool ReadSettings(const engine::Json& json, std::string& error) override {
        return ReadPositive(json, "numberOfFriends", numberOfFriends, error);
    }
};

} // namespace tessara
