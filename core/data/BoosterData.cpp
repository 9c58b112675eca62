/*
 * Maps the booster table to and from JSON, nesting the two entry types' own Write and Read, and
 * looks up the uses of a booster type by a plain scan.
 */
#include "core/data/BoosterData.h"

namespace tessara {

void BoosterData::BoosterCooldown::Write(engine::JsonWriter& w) const {
    w.Put("boosterType", boosterType).Put("cooldown", cooldown);
}

void BoosterData::BoosterCooldown::Read(const engine::JsonReader& r) {
    r.Get("boosterType", boosterType);
    r.Get("cooldown", cooldown);
}

void BoosterData::BoosterAmount::Write(engine::JsonWriter& w) const {
    w.Put("boosterType", boosterType).Put("amountOfUses", amountOfUses);
}

void BoosterData::BoosterAmount::Read(const engine::JsonReader& r) {
    r.Get("boosterType", boosterType);
    r.Get("amountOfUses", amountOfUses);
}

void BoosterData::Write(engine::JsonWriter& w) const {
    w.Put("boosterCooldowns", boosterCooldowns).Put("boosterAmounts", boosterAmounts);
}

void BoosterData::Read(const engine::JsonReader& r) {
    r.Get("boosterCooldowns", boosterCooldowns);
    r.Get("boosterAmounts", boosterAmounts);
}

// Entries for type 0 with 1 and then 3 uses give 1. An empty result means the type is not listed,
// which differs from a listed amount of 0.
std::optional<int> BoosterData::AmountOfUses(BoosterType type) const {
    for (const BoosterAmount& entry : boosterAmounts)
        if (entry.boosterType == type) return entry.amountOfUses;
    return std::nullopt;
}

std::shared_ptr<BoosterData> BoosterData::FromAsset(const engine::JsonAsset& asset) {
    if (!asset.data.is_object()) return nullptr;
    auto data = std::make_shared<BoosterData>();
    // Reads into a fresh table, so a failed read hands out nothing half filled.
    if (!engine::FromJsonValue(asset.data, *data)) return nullptr;
    return data;
}

} // namespace tessara
