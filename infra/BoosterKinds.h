#pragma once
// The booster table: every booster of the bar, in bar order, with what the rest of the game knows of
// it. A new booster is one entry here plus its behaviour class (built for its kind in
// core/BoosterModels.cpp). The stored id of a booster (saved games, the player record, the "BoosterData"
// asset that holds cooldown lengths and uses per game) is the number of its BoosterType.

#include "engine/math/Math.h"
#include "infra/BoosterType.h"

#include <array>

namespace tessara {

struct BoosterKind {
    BoosterType type = BoosterType::Drill;
    // As written in log lines.
    const char* name = "";
    // Resource path of the booster's template.
    const char* templatePath = "";
    // The badge of the reset-cooldown offer (label and plate colour); boosters that never cool down
    // have none.
    const char* artLabel = nullptr;
    engine::Color artColor;
    // The booster cools down after its last use of a game (for as long as "BoosterData" says); unlimited
    // play ends such cooldowns.
    bool cooldown = false;

    constexpr int StoredId() const { return static_cast<int>(type); }
};

inline constexpr std::array<BoosterKind, 3> BoosterKinds{{
    {BoosterType::Drill, "Drill", "Boosters/DrillBooster", "DRILL", {0.85f, 0.62f, 0.12f, 1}, true},
    {BoosterType::Detonator,
     "Detonator",
     "Boosters/DetonatorBooster",
     "DETONATOR",
     {0.75f, 0.18f, 0.14f, 1},
     true},
    {BoosterType::Undo, "Undo", "Boosters/UndoBooster", nullptr, {}, false},
}};

// The entry of a stored id, or null for an id no booster has.
constexpr const BoosterKind* FindBoosterKind(long long storedId) {
    for (const BoosterKind& kind : BoosterKinds)
        if (kind.StoredId() == storedId) return &kind;
    return nullptr;
}

constexpr const BoosterKind* FindBoosterKind(BoosterType type) {
    return FindBoosterKind(static_cast<long long>(type));
}

// The template path of a booster (empty for a type without an entry).
constexpr const char* BoosterPath(BoosterType type) {
    const BoosterKind* kind = FindBoosterKind(type);
    return kind ? kind->templatePath : "";
}

} // namespace tessara
