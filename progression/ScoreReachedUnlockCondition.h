#pragma once
// Unlocks when a game's score reaches targetScore. With canUseItems the high score already held counts
// too (checked once at start); without it the score must be reached in a game in which no booster was
// used. Scores of the tutorial count for nothing.

#include "progression/StyleUnlockCondition.h"

#include "infra/IHandle.h"
#include "infra/Messages.h"

namespace tessara {

class ScoreReachedUnlockCondition : public StyleUnlockCondition,
                                    public Events::IHandle<Events::ScoreChangedMessage> {
public:
    ScoreReachedUnlockCondition(const StyleUnlockData& data, std::function<void()> unlockedCallback)
        : StyleUnlockCondition(std::move(unlockedCallback)), targetScore(data.TargetScore()),
          canUseItems(data.CanUseItems()) {}

    void Init() override;
    void Handle(const Events::ScoreChangedMessage& message) override;

protected:
    void StopListening() override;

private:
    int targetScore = 0;
    bool canUseItems = true;
};

} // namespace tessara
