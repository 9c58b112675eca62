#pragma once
// The daily gift. The player record publishes DailyRewardMessage with the day streak once per new
// server day (PlayerDataManager::SetGiftDate); this scene object then opens the gift and raises
// OnGiftOpened with the streak and the energy the gift is worth, so that its window (ui/
// DailyRewardView) shows. Taking the gift pays it and raises OnGiftClosed; dismissing it only closes
// it. A gift that was opened but not taken is paid when the object is destroyed (the player leaves the
// screen), so an opened gift is always paid exactly once.

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "infra/IHandle.h"
#include "infra/Messages.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace tessara {

class DailyRewardManager : public engine::Component, public Events::IHandle<Events::DailyRewardMessage> {
public:
    // A streak of at least `fromStreak` days is worth `energy` (the highest tier reached counts).
    struct RewardTier {
        int fromStreak = 1;
        int energy = 1;
    };
    // The gift's worth by streak; the defaults give 1 energy, 2 from the third day, 3 from the fifth.
    std::vector<RewardTier> rewardTiers{{1, 1}, {3, 2}, {5, 3}};

    // A gift opened: the day streak and the energy it is worth.
    engine::Event<int, int> OnGiftOpened;
    // The open gift was taken or dismissed.
    engine::Event<> OnGiftClosed;

    // Reads the tiers from a configuration's "tiers" member: an array of {"fromStreak": n,
    // "energy": e}. Anything unusable (a missing or empty array, a tier below day 1, a negative
    // amount, tiers not in rising streak order) answers nullopt with the reason in `error`.
    static std::optional<std::vector<RewardTier>> ReadTiers(const nlohmann::ordered_json& config,
                                                            std::string* error = nullptr);

    // The energy a gift of this streak is worth: the highest tier reached, or the first tier's for a
    // streak below every tier (a gift is never worth nothing; without tiers it is worth 1).
    int RewardFor(int streak) const;

    void Handle(const Events::DailyRewardMessage& message) override;

    // Opens the gift of this streak. A gift still open and unpaid is paid first, so a second new day
    // cannot swallow the first one's gift.
    void OpenPopup(int streak);
    // The OK button: pays the gift (once) and closes it.
    void GetReward();
    // Closes the gift without paying.
    void ClosePopup();

    int rewardAmount() const { return _rewardAmount; }
    bool rewardClaimed() const { return _rewardClaimed; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    int _rewardAmount = 0;
    bool _rewardClaimed = true;
};

} // namespace tessara
