/*
 * Saves the player's data as JSON text and reads it back, and gives booster types a printable
 * name. ToJsonText and Parse hand the whole object to the engine's JSON helpers, while Write and
 * Read spell out which members are stored. Those two have to name the same members under the same
 * keys.
 */
#include "persistence/PlayerData.h"

#include "infra/BoosterKinds.h"

namespace tessara {

// A type without an entry among the booster kinds falls back to its number as text, so a value of
// 42 would give "42".
std::string BoosterTypeName(BoosterType type) {
    if (const BoosterKind* kind = FindBoosterKind(type)) return kind->name;
    return std::to_string(static_cast<int>(type));
}

void PlayerData::Write(engine::JsonWriter& w) const {
    w.Put("highestScore", highestScore)
        .Put("highestScore2", highestScore2)
        .Put("previousHighestScore", previousHighestScore)
        .Put("fb_id", fb_id)
        .Put("isTutorialComplete", isTutorialComplete)
        .Put("gotSorvantoReward", gotSorvantoReward)
        .Put("acceleratorUsed", acceleratorUsed)
        .Put("starterPackEndTime", starterPackEndTime)
        .Put("starterPackDisabled", starterPackDisabled)
        .Put("temporaryUnlimitedPlayeEndTime", temporaryUnlimitedPlayeEndTime)
        .Put("boosterTimeDictionary", boosterTimeDictionary)
        .Put("unlockedStyles", unlockedStyles)
        .Put("invitedFirendCount", invitedFirendCount)
        .Put("selectedStyleId", selectedStyleId)
        .Put("lastDailyGiftDate", lastDailyGiftDate)
        .Put("giftStreak", giftStreak)
        .Put("bestGiftStreak", bestGiftStreak);
}

// Each key must be spelled exactly as in Write, odd spellings included, or the value saved under
// it is not picked up again.
void PlayerData::Read(const engine::JsonReader& r) {
    r.Get("highestScore", highestScore);
    r.Get("highestScore2", highestScore2);
    r.Get("previousHighestScore", previousHighestScore);
    r.Get("fb_id", fb_id);
    r.Get("isTutorialComplete", isTutorialComplete);
    r.Get("gotSorvantoReward", gotSorvantoReward);
    r.Get("acceleratorUsed", acceleratorUsed);
    r.Get("starterPackEndTime", starterPackEndTime);
    r.Get("starterPackDisabled", starterPackDisabled);
    r.Get("temporaryUnlimitedPlayeEndTime", temporaryUnlimitedPlayeEndTime);
    r.Get("boosterTimeDictionary", boosterTimeDictionary);
    r.Get("unlockedStyles", unlockedStyles);
    r.Get("invitedFirendCount", invitedFirendCount);
    r.Get("selectedStyleId", selectedStyleId);
    r.Get("lastDailyGiftDate", lastDailyGiftDate);
    r.Get("giftStreak", giftStreak);
    r.Get("bestGiftStreak", bestGiftStreak);
}

std::string PlayerData::ToJsonText(bool indented) const {
    return engine::ToJsonText(*this, indented ? 2 : -1);
}

// Parsing fills a local object, so a failure gives nullopt and no half-filled data reaches the
// caller. `error` and `unusable` are passed straight on to engine::FromJsonText.
std::optional<PlayerData> PlayerData::Parse(const std::string& text, std::string* error,
                                            std::vector<std::string>* unusable) {
    PlayerData data;
    if (!engine::FromJsonText(text, data, error, unusable)) return std::nullopt;
    return data;
}

} // namespace tessara
