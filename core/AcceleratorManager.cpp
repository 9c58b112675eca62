#include "core/AcceleratorManager.h"

#include "engine/Engine.h"
#include "engine/SettingsStore.h"
#include "infra/EventAggregator.h"
#include "infra/Messages.h"
#include "persistence/PlayerDataManager.h"

namespace tessara {
namespace {

// Lowers the energy balance by one, exactly as the currency keeper writes a new amount: the stored
// integer, the change message, and a flush so the spend survives a killed process. The balance has no
// lower bound here; the menu checks it before the accelerator can be switched on.
void SpendOneEnergy() {
    engine::SettingsStore& settings = engine::Engine::Instance().settings();
    const int amount = settings.GetInt(AcceleratorManager::hardCurrencyKey, 0) - 1;
    settings.SetInt(AcceleratorManager::hardCurrencyKey, amount);
    Events::EventAggregator::Publish(Events::HardCurrencyAmountChangedMessage{});
    settings.Flush();
}

} // namespace

bool AcceleratorManager::CanUseAccelerator() {
    return PlayerDataManager::HighScore() > MinHighscore;
}

int AcceleratorManager::GetAcceleratedScore(int highScore) {
    if (highScore < 0) return 0;
    return (highScore / 100) * Power;
}

void AcceleratorManager::AcceleratorUsed() {
    useAccelerator_ = false;
    SpendOneEnergy();
    PlayerDataManager::SetAcceleratorUsed();
}

} // namespace tessara
