#pragma once
// The process-wide owner of the player's lasting record. It loads itself on first use.

#include <string>
#include <vector>

namespace tessara {

class PlayerDataManager {
public:
    // Id of the selected visual style; empty until the player picks one.
    static std::string SelectedStyleId();
    // Whether the style id is in the unlocked list (exact, case-sensitive comparison).
    static bool IsStyleUnlocked(const std::string& id);
    // Empties the unlocked style list.
    static void ClearUnlockedStyles();

private:
    struct State {
        std::string selectedStyleId;
        std::vector<std::string> unlockedStyles;
    };
    static State& Data();
};

} // namespace tessara
