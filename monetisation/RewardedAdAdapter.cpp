#include "monetisation/RewardedAdAdapter.h"

#include "monetisation/AdsManager.h"

#include "engine/scene/Object.h"

namespace tessara {

void RewardedAdAdapter::CallRewardedAd() {
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return;
    // The adapter may be gone by the time the reward arrives.
    ads->ShowRewarded(
        [self = engine::Ref<RewardedAdAdapter>(this)] {
            if (RewardedAdAdapter* adapter = self.Get()) adapter->OnRewardComplete.Invoke();
        },
        PlacementName);
}

} // namespace tessara
