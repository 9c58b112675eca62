#pragma once
// The booster table, a data asset at resource path "BoosterData": how long each booster cools down
// after its last use of a game, and how many uses each booster has per game.
//
//     {"boosterCooldowns": [{"boosterType": 0, "cooldown": 21600}, ...],
//      "boosterAmounts":   [{"boosterType": 0, "amountOfUses": 1}, ...]}
//
// Booster types are the numbers of BoosterType; cooldowns are seconds of real time.

#include "engine/platform/JsonRecord.h"
#include "engine/scene/Resources.h"
#include "infra/BoosterType.h"

#include <memory>
#include <optional>
#include <vector>

namespace tessara {

class BoosterData {
public:
    static constexpr const char* ResourcePath = "BoosterData";

    struct BoosterCooldown {
        BoosterType boosterType = BoosterType::Drill;
        // Seconds of real time.
        float cooldown = 0;
        void Write(engine::JsonWriter& w) const;
        void Read(const engine::JsonReader& r);
    };
    struct BoosterAmount {
        BoosterType boosterType = BoosterType::Drill;
        int amountOfUses = 1;
        void Write(engine::JsonWriter& w) const;
        void Read(const engine::JsonReader& r);
    };

    std::vector<BoosterCooldown> boosterCooldowns;
    std::vector<BoosterAmount> boosterAmounts;

    void Write(engine::JsonWriter& w) const;
    void Read(const engine::JsonReader& r);

    // The uses per game of the first entry of that type, or none.
    std::optional<int> AmountOfUses(BoosterType type) const;

    // The asset as a table; an asset that is not a JSON object is unusable (nullptr).
    static std::shared_ptr<BoosterData> FromAsset(const engine::JsonAsset& asset);
};

} // namespace tessara
