#pragma once
// The boosters of the booster bar (their table is BoosterKinds.h). Stored as an integer in saved games
// and the player record, so the values are fixed and must never be renumbered.

namespace tessara {

enum class BoosterType : int {
    Drill = 0,
    Detonator = 1,
    Undo = 2,
};

} // namespace tessara
