/*
 * Pays an energy gift whose size depends on the day streak. Once Start has subscribed, a message
 * opens a gift: its amount is worked out and stored, and _rewardClaimed goes false to mark it as
 * owed. GetReward adds the amount and sets the flag, so calling it again pays nothing more.
 * Dismissing leaves the gift owed, and the next opening or OnDestroy then pays it.
 */
#include "persistence/DailyRewardManager.h"

#include "infra/EventAggregator.h"
#include "persistence/HardCurrencyManager.h"

namespace tessara {

std::optional<std::vector<DailyRewardManager::RewardTier>>
DailyRewardManager::ReadTiers(const nlohmann::ordered_json& config, std::string* error) {
    auto fail = [error](std::string why) -> std::optional<std::vector<RewardTier>> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    if (!config.is_object() || !config.contains("tiers") || !config["tiers"].is_array() ||
        config["tiers"].empty())
        return fail("\"tiers\" must be a non-empty array of {\"fromStreak\", \"energy\"}");
    std::vector<RewardTier> tiers;
    for (const auto& item : config["tiers"]) {
        if (!item.is_object() || !item.contains("fromStreak") || !item.contains("energy") ||
            !item["fromStreak"].is_number_integer() || !item["energy"].is_number_integer())
            return fail("each tier needs whole numbers \"fromStreak\" and \"energy\"");
        // Both numbers are read wide and range-checked first, so the casts to int further down
        // lose nothing.
        const auto from = item["fromStreak"].get<long long>();
        const auto energy = item["energy"].get<long long>();
        if (from < 1 || from > 1000000) return fail("\"fromStreak\" must lie within 1 to 1000000");
        if (energy < 0 || energy > 1000000) return fail("\"energy\" must lie within 0 to 1000000");
        if (!tiers.empty() && from <= tiers.back().fromStreak)
            return fail("tiers must be listed in rising \"fromStreak\" order");
        tiers.push_back({static_cast<int>(from), static_cast<int>(energy)});
    }
    return tiers;
}

// The last match wins, which is the highest tier only while the tiers rise. With the default tiers
// a streak of 4 reaches 1 and 3 but not 5, and gives 2.
int DailyRewardManager::RewardFor(int streak) const {
    int energy = rewardTiers.empty() ? 1 : rewardTiers.front().energy;
    for (const RewardTier& tier : rewardTiers)
        if (streak >= tier.fromStreak) energy = tier.energy;
    return energy;
}

void DailyRewardManager::Start() {
    Events::EventAggregator::Subscribe(this);
}

void DailyRewardManager::OnDestroy() {
    if (!_rewardClaimed) GetReward();
}

void DailyRewardManager::Handle(const Events::DailyRewardMessage& message) {
    OpenPopup(message.streak);
}

void DailyRewardManager::OpenPopup(int streak) {
    // Must come before _rewardAmount is overwritten. It also raises OnGiftClosed, so listeners see
    // the old gift close before the new one opens.
    if (!_rewardClaimed) GetReward();
    _rewardClaimed = false;
    _rewardAmount = RewardFor(streak);
    OnGiftOpened.Invoke(streak, _rewardAmount);
}

void DailyRewardManager::GetReward() {
    // The OK button of a window that was already paid for must not pay again.
    if (!_rewardClaimed) {
        HardCurrencyManager::Add(_rewardAmount);
        _rewardClaimed = true;
    }
    OnGiftClosed.Invoke();
}

void DailyRewardManager::ClosePopup() {
    OnGiftClosed.Invoke();
}

} // namespace tessara
