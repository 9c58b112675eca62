#pragma once
// Reach targetScore in one game; unless canUseItems, only in a game without any booster used.

#include "progression/BaseAch.h"

#include "infra/Messages.h"

namespace tessara {

class ReachTargetScoreAch : public BaseAch, public Events::IHandle<Events::ScoreChangedMessage> {
public:
    int targetScore = 1;
    bool canUseItems = true;

    void Handle(const Events::ScoreChangedMessage& message) override;

protected:
    bool ReadSettings(const engine::Json& json, std::string& error) override;
};

} // namespace tessara
