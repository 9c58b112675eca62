#include "core/AcceleratorManager.h"

#include "persistence/HardCurrencyManager.h"
#include "persistence/PlayerDataManager.h"

namespace tessara {
bool AcceleratorManager::CanUseAccelerator() {
    return PlayerDataManager::HighScore() > MinHighscore;
}

int AcceleratorManager::GetAcceleratedScore(int highScore) {
    if (highScore < 0) return 0;
    return (highScore / 100) * Power;
}

void AcceleratorManager::AcceleratorUsed() {
    useAccelerator_ = false;
    // The balance has no lower bound here: the menu checks it before the accelerator can be switched on.
    HardCurrencyManager::Add(-1);
    PlayerDataManager::SetAcceleratorUsed();
}

} // namespace tessara
