/*
 * Completes on the first leaderboard message: adding 100 is enough from zero or above, and there
 * are no settings to read.
 */
#pragma once
// Open the leaderboard once.

#include "progression/BaseAch.h"

#include "infra/Messages.h"

namespace tessara {

class CheckLeaderboardAch : public BaseAch, public Events::IHandle<Events::LeaderboardEnterMessage> {
public:
    void Handle(const Events::LeaderboardEnterMessage&) override { ChangeProgress(100); }

protected:
    bool ReadSettings(const engine::Json&, std::string&) override { return true; }
};

} // namespace tessara
