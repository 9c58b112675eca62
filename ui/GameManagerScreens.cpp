// The in-game screens the session driver opens over the board: the shop, the undo explanation and the
// reset-cooldown offer, and the energy amount of the HUD.

#include "ui/GameManager.h"

#include "core/BaseBooster.h"
#include "core/Board.h"
#include "core/ShapeTray.h"
#include "monetisation/AdsManager.h"
#include "persistence/HardCurrencyManager.h"
#include "ui/ResetBoosterCooldownPopup.h"

#include "monetisation/PurchaseHandler.h"
#include "ui/SettingsPopup.h"
#include "ui/ShopPopup.h"
#include "ui/UndoReminderPopup.h"

#include "engine/Engine.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Text.h"

#include <string>

namespace tessara {

void GameManager::SetGameVisible(bool visible) {
    if (engine::GameObject* g = game.Get()) g->SetActive(visible);
    if (engine::GameObject* ui = uiGroup.Get()) ui->SetActive(visible);
}

// The openers below call this only once their popup exists, and the callback that resumes play
// calls UnblockPlay.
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
    // This must come before BlockPlay: only the close callback lifts the block and shows the board
    // again, so going on without a popup would leave the game hidden and blocked.
    if (!shop) return;
    BlockPlay();
    SetGameVisible(false);
    // The shop's three answers are ignored: whatever happened there, play resumes and the tray
    // scans the board anew.
    shop->Init([this](bool, bool, bool) {
        UnblockPlay();
        SetGameVisible(true);
        if (ShapeTray* tray = shapeTray.Get()) tray->ScanBoard();
    });
}

void GameManager::ShowSettingsScreen() {
    engine::GameObject* parent = hud.Get();
    SettingsPopup* popup = SettingsPopup::GetInstance(parent ? &parent->transform() : nullptr);
    if (!popup) return;
    BlockPlay();
    SetGameVisible(false);
    // The restart callback runs later, when the popup may be gone, so it holds a Ref it can test
    // instead of a raw pointer.
    engine::Ref<engine::GameObject> popupObject(&popup->gameObject());
    // Only the first callback resumes play. Restart and quit leave the game blocked and hidden,
    // since both end the session.
    popup->Init(
        [this] {
            UnblockPlay();
            SetGameVisible(true);
        },
        [this, popupObject] {
            if (engine::GameObject* p = popupObject.Get()) p->SetActive(false);
            RestartScene();
        },
        [this] { GoToMenu(); }, nullptr, nullptr);
    ShowGameLine(*popup);
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitial({});
}

void GameManager::ShowUndoReminder(std::function<void(bool)> callback) {
    if (UndoReminderPopup::DontRemindMe()) {
        if (callback) callback(true);
        return;
    }
    engine::GameObject* parent = hud.Get();
    UndoReminderPopup* popup = UndoReminderPopup::GetInstance(parent ? &parent->transform() : nullptr);
    if (!popup) {
        // Without the explanation the undo goes on as if it had been confirmed; it is never lost.
        if (callback) callback(true);
        return;
    }
    BlockPlay();
    SetGameVisible(false);
    // Play is released before the callback runs, so an undo acts on a visible, unblocked board.
    // Cancel restores the game in the same way and passes false.
    popup->Init([this, callback = std::move(callback)](bool ok) {
        UnblockPlay();
        SetGameVisible(true);
        if (callback) callback(ok);
    });
}

// Opens the reset offer for the tapped booster, which is kept in tappedBooster_ because the reward
// arrives later through GiveReward, a method without arguments. An open end-of-game confirmation
// is closed first, so both the failed and the closed offer have the tray scan the board again.
void GameManager::OnBoosterCooldownTapped(BaseBooster* booster) {
    if (!booster) return;
    engine::Log::Info("OnBoosterCooldownTapped");
    tappedBooster_ = booster;
    SetGameVisible(false);
    CloseConfirmationEndPopup();

    engine::GameObject* parent = hud.Get();
    engine::GameObject* object = engine::Engine::Instance().resources().Instantiate(
        ResetBoosterCooldownPopup::Path, parent ? &parent->transform() : nullptr);
    auto* popup = object ? object->GetComponent<ResetBoosterCooldownPopup>() : nullptr;
    if (!popup) {
        // Without the offer the game goes on as after a closed one.
        if (object) engine::GameObject::Destroy(object);
        SetGameVisible(true);
        if (ShapeTray* tray = shapeTray.Get()) tray->ScanBoard();
        return;
    }
    SellUnlimitedPlayIn(*popup);
    popup->SetBooster(booster->Type());
    popup->Init([this](bool showAd, bool, bool, bool) {
        // The cooldown ends only when the video has been watched to the end; the driver may be gone
        // by then (the player left the game meanwhile).
        if (showAd)
            if (AdsManager* ads = AdsManager::Instance())
                ads->ShowRewarded(
                    [self = engine::Ref<GameManager>(this)] {
                        if (GameManager* driver = self.Get()) driver->GiveReward();
                    },
                    {"boost"});
        // Runs as soon as ShowRewarded has returned, and also when no video was chosen; ending the
        // cooldown is left to GiveReward.
        SetGameVisible(true);
        if (ShapeTray* tray = shapeTray.Get()) tray->ScanBoard();
    });
}

void GameManager::SellUnlimitedPlayIn(ResetBoosterCooldownPopup& popup) {
    // The offer's buy button sells unlimited play through the store.
    popup.SetPurchaseService([](const std::string& product,
                                std::function<void(ResetBoosterCooldownPopup::PurchaseResult)> answer) {
        PurchaseHandler::Buy(product, [answer](PurchaseHandler::PurchaseResult result) {
            // The two result enums are converted by number, so their values must stay in step: a
            // result inserted in only one of them would report a wrong outcome.
            if (answer)
                answer(static_cast<ResetBoosterCooldownPopup::PurchaseResult>(static_cast<int>(result)));
        });
    });
}

// If the booster has been destroyed before the video ends, the Ref yields null and nothing is
// reset.
void GameManager::GiveReward() {
    if (BaseBooster* booster = tappedBooster_.Get()) booster->ForceResetCooldown();
}

void GameManager::WriteEnergyAmount() {
    if (engine::Text* text = hardCurrencyAmountText.Get())
        text->SetText(std::to_string(HardCurrencyManager::Amount()));
}

} // namespace tessara
