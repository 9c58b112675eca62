#pragma once
// How a locked style is unlocked, as written in its style asset under "styleUnlockData":
//
//     "styleUnlockData": { "kind": "ScoreReachedStyleUnlock", "unlockDescription": "Score 5,000 points",
//                          "targetScore": 5000, "canUseItems": true }
//
// One record serves every kind; each kind reads only its own settings:
//   "ClearRowsStyleUnlock", "ClearRowsConsecutivelyStyleUnlock"  targetClearRowCount
//   "ScoreReachedStyleUnlock"                                    targetScore, canUseItems (default true)
//   "InviteFriendsStyleUnlock"                                   targetFriendCount
//   "FacebookConnectStyleUnlock", "UnlimitedPlayStyleUnlock"     nothing
// The kind is kept as written; the unlock conditions decide what an unknown kind means.

#include <string>

namespace tessara {

struct StyleUnlockData {
    std::string kind;
    // The text that tells the player a locked style's condition.
    std::string unlockDescription;
    int targetClearRowCount = 0; // lines in one move, or consecutive clearing moves
    int targetScore = 0;         // points within one game
    bool canUseItems = true;     // false: the score must be reached without any booster
    int targetFriendCount = 0;

    const std::string& Kind() const { return kind; }
    const std::string& UnlockDescription() const { return unlockDescription; }
    int TargetClearRowCount() const { return targetClearRowCount; }
    int TargetScore() const { return targetScore; }
    bool CanUseItems() const { return canUseItems; }
    int TargetFriendCount() const { return targetFriendCount; }
};

} // namespace tessara
