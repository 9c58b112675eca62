// The in-game screens the session driver opens over the board: the shop and the undo explanation,
// and the energy amount of the HUD.

#include "core/GameManager.h"

#include "core/Board.h"
#include "core/ShapeTray.h"
#include "persistence/HardCurrencyManager.h"
#include "ui/ShopPopup.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"

#include <string>

namespace tessara {

void GameManager::SetGameVisible(bool visible) {
    if (engine::GameObject* g = game.Get()) g->SetActive(visible);
    if (engine::GameObject* ui = uiGroup.Get()) ui->SetActive(visible);
}

void GameManager::BlockPlay() {
    if (ShapeTray* tray = shapeTray.Get()) tray->BlockInput();
    if (Board* b = board.Get()) b->BlockRotation();
}

void GameManager::UnblockPlay() {
    if (ShapeTray* tray = shapeTray.Get()) tray->UnblockInput();
    if (Board* b = board.Get()) b->UnblockRotation();
}

void GameManager::ShowShopScreen() {
    engine::GameObject* parent = hud.Get();
    ShopPopup* shop = ShopPopup::Instance(parent ? &parent->transform() : nullptr);
    if (!shop) return;
    BlockPlay();
    SetGameVisible(false);
    shop->Init([this](bool, bool, bool) {
        UnblockPlay();
        SetGameVisible(true);
        if (ShapeTray* tray = shapeTray.Get()) tray->ScanBoard();
    });
}

void GameManager::ShowUndoReminder(std::function<void(bool)> callback) {
    // The undo explanation is not part of the game yet; the undo goes on as if it had been confirmed.
    engine::Log::Info("The undo explanation is not available yet");
    if (callback) callback(true);
}

void GameManager::GiveReward() {
    engine::Log::Info("No booster cooldown to reset");
}

void GameManager::WriteEnergyAmount() {
    if (engine::Text* text = hardCurrencyAmountText.Get())
        text->SetText(std::to_string(HardCurrencyManager::Amount()));
}

} // namespace tessara
