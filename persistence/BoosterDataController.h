#pragma once
// The cooldown lengths and per-game uses of the boosters, read from the "BoosterData" asset the first
// time they are asked for. It is static: there are no instances.
//
// A cooldown length is scaled at every lookup: unlimited play (bought, or a temporary pass that is
// still running) makes every cooldown zero, and a player whose social account is linked over a live
// studio-server connection waits only half as long. Because the scaling is applied each time, buying
// the pass or linking the account shortens cooldowns that are already running.
//
// The player record measures running cooldowns with GetBoosterCooldown, so they hold from the first
// question on, whether or not a booster bar exists.
//
// The table belongs to the running engine (its resources): when the engine changes - every test
// makes its own - the next lookup loads it again from the new engine.

#include "infra/BoosterType.h"

#include <functional>
#include <map>

namespace tessara {

class BoosterDataController {
public:
    BoosterDataController() = delete;

    static constexpr float facebookLoginCooldownMultiplier = 0.5f;
    // Uses per game of a booster without an entry in the table.
    static constexpr int defaultAmountOfUses = 1;

    // Answers whether the studio-server connection exists and the account is linked to the social
    // network. Without one the account counts as not linked.
    using LinkedAccountCheck = std::function<bool()>;
    static void SetLinkedAccountCheck(LinkedAccountCheck check);

    // The cooldown of `boosterType` in seconds, scaled as described above; 0 (with a log line) for a
    // type the table does not list.
    static float GetBoosterCooldown(BoosterType boosterType);
    // The cooldown as the table lists it, unscaled; 0 without an entry (no log line).
    static float GetBaseCooldown(BoosterType boosterType);
    // The uses per game the table gives the booster, or defaultAmountOfUses.
    static int GetAmountOfUses(BoosterType boosterType);

    // The table as loaded (type -> unscaled seconds).
    static const std::map<BoosterType, float>& BoosterDict();

    // Forgets the table and the linked-account check; the next lookup loads again.
    static void ResetForTests();
};

} // namespace tessara
