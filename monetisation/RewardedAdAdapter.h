#pragma once
// Puts a rewarded video behind any control: CallRewardedAd asks the ads manager for a video and raises
// OnRewardComplete (on the main thread) when the player has earned the reward.

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

#include <string>
#include <vector>

namespace tessara {

class RewardedAdAdapter : public engine::Component {
public:
    std::vector<std::string> PlacementName;
    engine::Event<> OnRewardComplete;

    void CallRewardedAd();
};

} // namespace tessara
