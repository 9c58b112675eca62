#include "persistence/PlayerDataManager.h"

#include <algorithm>

namespace tessara {

PlayerDataManager::State& PlayerDataManager::Data() {
    static State state;
    return state;
}

std::string PlayerDataManager::SelectedStyleId() {
    return Data().selectedStyleId;
}

bool PlayerDataManager::IsStyleUnlocked(const std::string& id) {
    const auto& styles = Data().unlockedStyles;
    return std::find(styles.begin(), styles.end(), id) != styles.end();
}

void PlayerDataManager::ClearUnlockedStyles() {
    Data().unlockedStyles.clear();
}

} // namespace tessara
