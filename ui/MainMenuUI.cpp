/*
 * Runs the main menu: one live menu registers itself in Awake, Start wires the buttons and sets
 * the starting state, and Update refreshes what may change while the menu is up. Opening a popup
 * mostly follows one path: do nothing while its reference is live, create it under the menu, hide
 * the UI group, and let the popup's callback show the group again. Playing goes through the scene
 * controller made in Start, so Play must not be called before that. The accelerator's toggle,
 * icons and flag are kept in step by SetFastPlayState.
 */
#include "ui/MainMenuUI.h"

#include "ui/AcceleratorReminderPopup.h"
#include "ui/InfoPopup.h"
#include "ui/PurchaseUnlimitedGameplayPopup.h"
#include "ui/SettingsPopup.h"
#include "ui/StyleChangePopup.h"
#include "ui/tutorial/TutorialManager.h"

#include "core/AcceleratorManager.h"
#include "infra/EventAggregator.h"
#include "monetisation/PurchaseHandler.h"
#include "online/DBConnection_Ctl.h"
#include "online/PlayfabManager.h"
#include "online/VersionValidator.h"
#include "persistence/GameStateRecords.h"
#include "persistence/GameStateSaver.h"
#include "persistence/HardCurrencyManager.h"
#include "persistence/PlayerDataManager.h"
#include "persistence/StarterPackManager.h"
#include "progression/AchievementsManager.h"
#include "progression/Style.h"
#include "progression/StyleManager.h"
#include "ui/SponsorPopup.h"
#include "ui/StarterPackPopup.h"

#include "engine/Engine.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <string>

namespace tessara {

namespace {
engine::Ref<MainMenuUI>& Registered() {
    static engine::Ref<MainMenuUI> instance;
    return instance;
}
engine::SettingsStore& Store() {
    return engine::Engine::Instance().settings();
}
// The studio server has let this build run in this run (the version screen shows the button then).
bool VersionRequirementMet() {
    const DBConnection_Ctl* db = DBConnection_Ctl::ExistingInstance();
    return db && db->versionRequirementMet;
}
bool VersionScreenOpen() {
    // A screen already marked for destruction counts as closed, although the search may still find
    // it.
    const VersionValidator* screen = engine::Engine::Instance().world().FindObjectOfType<VersionValidator>();
    return screen && !screen->gameObject().IsDestroyPending();
}
} // namespace

MainMenuUI* MainMenuUI::Instance() {
    MainMenuUI* menu = Registered().Get();
    // A menu waiting to be destroyed counts as none, so its successor can register in Awake
    // without waiting for it to go.
    return menu && !menu->IsDestroyPending() ? menu : nullptr;
}

void MainMenuUI::Awake() {
    if (Instance() && Instance() != this) {
        engine::GameObject::Destroy(this);
        return;
    }
    Registered() = this;
}

void MainMenuUI::OnDestroy() {
    // A duplicate can be destroyed before its Start has run, so only a menu that subscribed
    // unsubscribes.
    if (subscribed_) Events::EventAggregator::Unsubscribe(this);
    // By now a newer menu may hold the registration; clearing it unconditionally would leave that
    // menu unreachable through Instance.
    if (Registered().Get() == this) Registered().Reset();
}

// True only when a stored state can be read and its game is not over. The reason for a failed read
// is dropped, because the menu treats that case as having no game.
bool MainMenuUI::HasGameToContinue() {
    std::string problem;
    std::optional<SavedGame::GameState> state = GameStateSaver::ReadStoredGameState(Store(), 0, problem);
    return state && !state->gameOver;
}

void MainMenuUI::Start() {
    Events::EventAggregator::Subscribe(this);
    subscribed_ = true;
    _sceneController = std::make_unique<SceneController>();

    auto wire = [this](engine::Ref<engine::Button>& button, std::function<void()> action) {
        if (engine::Button* b = button.Get()) b->onClick.Add(*this, std::move(action));
    };
    wire(starterPackButton, [this] { OpenStarterPackPopup(); });
    wire(playButton, [this] { Play(); });
    wire(newGameButton, [this] { NewGame(); });
    wire(leaderboardButton, [this] { OpenLeaderboard(); });
    wire(settingsButton, [this] { OpenSettings(); });
    wire(achievementsButton, [this] { ShowAchievements(); });
    wire(styleChangeButton, [this] { OpenStylePopup(); });
    wire(unlimitedPlayButton, [this] { OpenUnlimitedPlayPopup(); });
    wire(sponsorButton, [this] { OpenSponsorPopup(); });

    // Set once here; a purchase made while the menu is up hides the button through Handle.
    if (engine::Button* b = unlimitedPlayButton.Get())
        b->gameObject().SetActive(!PlayerDataManager::HasUnlimitedPlay());
    if (engine::Button* b = achievementsButton.Get()) {
        const AchievementsManager* achievements = AchievementsManager::Instance();
        b->gameObject().SetActive(achievements && achievements->HasAchievements());
    }
    // The leaderboard waits for the studio server's version check.
    if (engine::Button* b = leaderboardButton.Get())
        b->gameObject().SetActive(VersionRequirementMet() || LeaderboardAvailable());

    if (engine::Toggle* toggle = acceleratorToggle.Get())
        toggle->onValueChanged.Add(*this, [this](bool on) {
            if (!changingToggle_) EnableAccelerator(on);
        });
    // The listener is already attached, so this relies on the changingToggle_ guard. The menu
    // starts with the accelerator off.
    SetFastPlayState(false);
    const bool canContinue = HasGameToContinue();
    if (engine::GameObject* g = continuePlayGroup.Get()) g->SetActive(canContinue);
    if (engine::GameObject* g = acceleratorGroup.Get())
        g->SetActive(!canContinue && AcceleratorManager::CanUseAccelerator());
    PostGamePopupRule();
}

void MainMenuUI::Update() {
    if (!giftChecked_ && !VersionScreenOpen()) {
        // One frame after start, so that the gift window has started listening, and only once the
        // version screen has released the menu.
        giftChecked_ = true;
        PayDailyGift();
    }
    const int newStyles = StyleManager::NewStyleCount();
    if (engine::GameObject* marker = newStyleCounterObject.Get()) marker->SetActive(newStyles > 0);
    if (engine::Text* text = acceleratedScoreText.Get())
        text->SetText(
            std::to_string(AcceleratorManager::GetAcceleratedScore(PlayerDataManager::HighScore())));
    // The group's state, set in Start, stands in for the stored-game check, which would otherwise
    // read the save again every frame.
    const engine::GameObject* continueGroup = continuePlayGroup.Get();
    const bool continueShown = continueGroup && continueGroup->activeSelf();
    if (engine::GameObject* g = acceleratorGroup.Get())
        g->SetActive(!continueShown && AcceleratorManager::CanUseAccelerator());
    if (engine::Button* b = starterPackButton.Get())
        b->gameObject().SetActive(StarterPackManager::IsOfferActive());
    // Marks temporary unlimited play only; permanent unlimited play hides the mark even if the
    // temporary one still runs.
    if (engine::GameObject* active = starterPackActiveObject.Get())
        active->SetActive(PlayerDataManager::HasTemporaryUnlimitedPlay() &&
                          !PlayerDataManager::HasUnlimitedPlay());
    // Runs after the visibility changes above, so a button shown or hidden in this frame is packed
    // in the same frame.
    PackGrid();
}

// Lays the active buttons out in two columns, row by row, so hidden ones leave no gap. The slot
// counts the active buttons so far: with the second of four hidden, the third takes slot 1 (column
// 1, row 0) and the fourth slot 2 (column 0, row 1).
void MainMenuUI::PackGrid() {
    int slot = 0;
    for (const engine::Ref<engine::Button>& ref : gridButtons) {
        engine::Button* button = ref.Get();
        if (!button || !button->gameObject().activeSelf()) continue;
        if (auto* rect = button->gameObject().GetComponent<engine::RectTransform>())
            rect->anchoredPosition = {gridOrigin.x + gridStep.x * static_cast<float>(slot % 2),
                                      gridOrigin.y + gridStep.y * static_cast<float>(slot / 2)};
        ++slot;
    }
}

void MainMenuUI::Handle(const Events::UnlimitedGameplayPurchasedMessage&) {
    if (engine::Button* b = unlimitedPlayButton.Get()) b->gameObject().SetActive(false);
}

// Popups are created under the menu's own transform rather than this group, which lets the group
// be hidden behind them.
void MainMenuUI::ShowUi(bool shown) {
    if (engine::GameObject* ui = uiGroup.Get()) ui->SetActive(shown);
}

void MainMenuUI::Play() {
    ShowUi(false);
    _sceneController->Play(&transform());
}

// Both keys go together: an undo stack left behind would belong to a game that no longer exists.
void MainMenuUI::NewGame() {
    Store().DeleteKey(GameStateSaver::gameStateKey);
    Store().DeleteKey(GameStateSaver::undoStackKey);
    Play();
}

// SetIsOn may fire onValueChanged, and the guard stops that from coming back into
// EnableAccelerator, which would call this method again.
void MainMenuUI::SetFastPlayState(bool fast) {
    changingToggle_ = true;
    if (engine::Toggle* toggle = acceleratorToggle.Get()) toggle->SetIsOn(fast);
    changingToggle_ = false;
    if (engine::GameObject* icon = iconPlay.Get()) icon->SetActive(!fast);
    if (engine::GameObject* icon = iconFastPlay.Get()) icon->SetActive(fast);
    AcceleratorManager::SetUseAcceleratorFlag(fast);
}

// Decides what a change of the toggle comes to. Switching on needs a positive hard currency
// balance, which is checked here but not spent; without one a message is published and the toggle
// falls back to off. Switching off goes straight to the last line.
void MainMenuUI::EnableAccelerator(bool enable) {
    if (enable && HardCurrencyManager::Amount() > 0) {
        if (AcceleratorReminderPopup::DontRemindMe()) {
            SetFastPlayState(true);
            return;
        }
        AcceleratorReminderPopup* popup = AcceleratorReminderPopup::GetInstance(&transform());
        if (!popup) {
            SetFastPlayState(true);
            return;
        }
        ShowUi(false);
        // The player's tap has already turned the toggle on. It goes back to off until the popup
        // answers, and the callback then sets the final state.
        SetFastPlayState(false);
        popup->Init([this](bool ok) {
            SetFastPlayState(ok);
            ShowUi(true);
        });
        return;
    }
    if (enable) Events::EventAggregator::Publish(Events::NoEnergyMessage{});
    SetFastPlayState(false);
}

void MainMenuUI::OpenSettings() {
    if (settingsPopup.Get()) return;
    SettingsPopup* popup = SettingsPopup::GetInstance(&transform());
    if (!popup) return;
    settingsPopup = &popup->gameObject();
    ShowUi(false);
    // From the menu there is nothing to restart or quit; the social link goes through the backend session.
    popup->isLoggedIn = [] { return PlayfabManager::Instance() && PlayfabManager::Instance()->IsLoggedIn(); };
    // The same condition that shows the leaderboard button in Start.
    popup->versionRequirementMet = [] { return VersionRequirementMet() || LeaderboardAvailable(); };
    popup->Init([this] { ShowUi(true); }, nullptr, nullptr,
                [] {
                    if (PlayfabManager* session = PlayfabManager::Instance()) session->UnlinkFbAccount();
                },
                [] {
                    if (PlayfabManager* session = PlayfabManager::Instance()) session->StartFacebookLogin();
                });
    OfferTutorialReplay(*popup);
}

void MainMenuUI::OfferTutorialReplay(SettingsPopup& popup) {
    // The tutorial starts on a board of its own and drops the stored game: while a game waits to be
    // continued, the replay is not offered.
    if (HasGameToContinue()) return;
    popup.OfferTutorialReplay([this] {
        // The request has to be in place before Play starts the game.
        TutorialManager::RequestReplay();
        Play();
    });
}

// The slot is the caller's own reference, so each info popup is guarded separately; it is written
// only once the popup is known to be usable.
void MainMenuUI::OpenInfoPopup(engine::Ref<engine::GameObject>& slot, const char* path, const char* titleId,
                               const char* bodyId) {
    if (slot.Get()) return;
    engine::GameObject* object = engine::Engine::Instance().resources().Instantiate(path, &transform());
    InfoPopup* popup = object ? object->GetComponent<InfoPopup>() : nullptr;
    if (!popup) {
        // An instance without an InfoPopup component cannot be initialised and would otherwise be
        // left behind under the menu.
        if (object) engine::GameObject::Destroy(object);
        return;
    }
    slot = object;
    ShowUi(false);
    popup->Init(titleId, bodyId, [this] { ShowUi(true); });
}

void MainMenuUI::OpenStylePopup() {
    if (styleChangePopup.Get()) return;
    StyleChangePopup* popup = StyleChangePopup::GetInstance(&transform());
    if (!popup) return;
    styleChangePopup = &popup->gameObject();
    ShowUi(false);
    // The picker selects as the player taps; the choice is kept when it closes.
    popup->Init([this] {
        // With no selected style the stored id stays as it was.
        if (StyleManager::StylePtr style = StyleManager::SelectedStyle())
            PlayerDataManager::SetSelectedStyleId(style->ID());
        ShowUi(true);
    });
}

void MainMenuUI::ShowAchievements() {
    // The achievements screen opens over the menu and hides the menu's group until it closes.
    if (AchievementsManager* achievements = AchievementsManager::Instance())
        achievements->ShowAchievements(&gameObject(), uiGroup.Get(), nullptr);
}

void MainMenuUI::OpenStarterPackPopup() {
    if (starterPackPopup.Get()) return;
    StarterPackPopup* popup = StarterPackPopup::Instance(&transform());
    if (!popup) return;
    starterPackPopup = &popup->gameObject();
    ShowUi(false);
    popup->Init([this] { ShowUi(true); });
}

void MainMenuUI::OpenUnlimitedPlayPopup() {
    if (purchaseUnlimitedGameplayPopup.Get()) return;
    PurchaseUnlimitedGameplayPopup* popup = PurchaseUnlimitedGameplayPopup::GetInstance(&transform());
    if (!popup) return;
    purchaseUnlimitedGameplayPopup = &popup->gameObject();
    ShowUi(false);
    popup->Init([this](bool success, bool, bool) {
        // The setting and the banners change only on success, but the menu comes back either way.
        if (success) {
            Store().SetInt(removeAdsKey, 1);
            PurchaseHandler::HideAllBanners();
        }
        ShowUi(true);
    });
}

void MainMenuUI::OpenSponsorPopup() {
    if (sponsorPopup.Get()) return;
    SponsorPopup* popup = SponsorPopup::Instance(&transform());
    if (!popup) return;
    sponsorPopup = &popup->gameObject();
    ShowUi(false);
    popup->Init([this] { ShowUi(true); });
}

// Alternates two popups across menu starts while okPressKey is 1; any other value opens nothing.
// With screenNoKey unset, read as 0, the style picker opens and 1 is stored; the next start opens
// the starter pack and stores 0. The turn passes even if the popup could not be created.
void MainMenuUI::PostGamePopupRule() {
    if (Store().GetInt(okPressKey, 0) != 1) return;
    if (Store().GetInt(screenNoKey, 0) != 0) {
        OpenStarterPackPopup();
        Store().SetInt(screenNoKey, 0);
    } else {
        OpenStylePopup();
        Store().SetInt(screenNoKey, 1);
    }
}

void MainMenuUI::PayDailyGift() {
    // The player record decides whether this is a new day and announces the gift; the gift window
    // below the menu opens and pays it.
    PlayerDataManager::SetGiftDate(engine::Engine::Instance().clock().Now());
}

} // namespace tessara
