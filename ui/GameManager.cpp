// The session driver's start-up, wiring and session end, and the no-more-moves and game-over
// sequences. The in-game screens it opens are in GameManagerScreens.cpp.

#include "ui/GameManager.h"

#include "core/BaseBooster.h"
#include "core/Board.h"
#include "core/BoosterTray.h"
#include "core/GameStateBinding.h"
#include "core/ScoreManager.h"
#include "core/ShapeTray.h"
#include "core/StageManager.h"
#include "infra/EventAggregator.h"
#include "monetisation/AdsManager.h"
#include "persistence/GameStateSaver.h"
#include "persistence/PlayerDataManager.h"
#include "ui/GameOverAdSlot.h"
#include "ui/GameOverPopup.h"
#include "ui/YesNoPopup.h"
#include "ui/tutorial/TutorialManager.h"

#include "engine/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"

namespace tessara {

namespace {

engine::Ref<GameManager> instance;

const char* BoolText(bool value) {
    return value ? "True" : "False";
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

} // namespace

GameManager* GameManager::Instance() {
    GameManager* live = instance.Get();
    return live && !live->IsDestroyPending() ? live : nullptr;
}

bool GameManager::IsTutorial() const {
    const TutorialManager* tutorial = tutorialManager.Get();
    return tutorial && tutorial->TutorialAvailable();
}

int GameManager::CurrentStage() const {
    const ScoreManager* score = scoreManager.Get();
    return score ? score->CurrentStage() : 0;
}

bool GameManager::UsedBooster() const {
    const BoosterTray* boosters = boosterTray.Get();
    return boosters && boosters->HasUsedBooster();
}

bool GameManager::GetGameOverFlag() const {
    const GameStateSaver* saver = gameStateSaver.Get();
    return saver ? saver->GetGameOverFlag() : gameOverFlag_;
}

void GameManager::SetGameOverFlag(bool active) {
    gameOverFlag_ = active;
    if (GameStateSaver* saver = gameStateSaver.Get()) saver->SetGameOverFlag(active);
}

void GameManager::Awake() {
    SetActive(debugUI, false);
    // The tutorial runs first so that it can replace the board size, the shapes and the saved state.
    if (TutorialManager* tutorial = tutorialManager.Get())
        tutorial->Init(board.Get(), shapeTray.Get(), gameStateSaver.Get());
    if (Board* b = board.Get()) b->Init();
    if (StageManager* stages = stageManager.Get()) stages->Init();
    if (BoosterTray* boosters = boosterTray.Get()) boosters->Init(board.Get());
    // Restores a saved game or applies an accelerated start.
    if (GameStateSaver* saver = gameStateSaver.Get())
        GameStateBinding::Bind(*saver, board.Get(), shapeTray.Get(), scoreManager.Get(), boosterTray.Get());
    if (ShapeTray* tray = shapeTray.Get()) tray->Init();
    if (ScoreManager* score = scoreManager.Get()) score->Init();
    instance = this;
    GameSessionView::Register(*this, *this);
}

void GameManager::Start() {
    Events::EventAggregator::Subscribe(this);

    // Every subscription below is bound to this driver and ends with it.
    WireBoosterTray();
    ShapeTray* tray = shapeTray.Get();
    if (tray) {
        // A dragged shape owns the pointer: the booster bar ignores it meanwhile.
        tray->OnShapeStartDragging.Add(*this, [this] {
            if (BoosterTray* boosters = boosterTray.Get()) boosters->BlockInput();
        });
        tray->OnShapeStopDragging.Add(*this, [this] {
            if (BoosterTray* boosters = boosterTray.Get()) boosters->UnblockInput();
        });
    }
    WireSaver();

    if (engine::Button* pause = pauseButton.Get())
        pause->onClick.Add(*this, [this] { ShowSettingsScreen(); });
    if (engine::Button* buy = buyButton.Get()) buy->onClick.Add(*this, [this] { ShowShopScreen(); });
    WriteEnergyAmount();

    if (tray) {
        tray->OnNoMoreMoves.Add(*this, [this] { StartNoMoreMoves(); });
        // A restored game without a move left ends here at once.
        tray->ScanBoard();
    }
    wired_ = true;
    // The banner strip runs along the bottom edge while the game is played.
    if (AdsManager* ads = AdsManager::ExistingInstance()) ads->ShowBanner();
    Events::EventAggregator::Publish(Events::StartSessionMessage{IsTutorial()});
}

void GameManager::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
    if (AdsManager* ads = AdsManager::ExistingInstance()) ads->HideBanner();
}

void GameManager::WireBoosterTray() {
    BoosterTray* boosters = boosterTray.Get();
    if (!boosters) return;
    // A dragged booster owns the pointer: the shape tray ignores it meanwhile.
    boosters->OnBoosterStartDragging.Add(*this, [this] {
        if (ShapeTray* tray = shapeTray.Get()) tray->BlockInput();
    });
    boosters->OnBoosterStopDragging.Add(*this, [this] {
        if (ShapeTray* tray = shapeTray.Get()) tray->UnblockInput();
    });
    boosters->OnBoosterUsed.Add(*this, [this](BaseBooster* booster) { OnBoosterUsed(booster); });
    boosters->OnBoosterCooldownTapped.Add(*this,
                                          [this](BaseBooster* booster) { OnBoosterCooldownTapped(booster); });
}

void GameManager::WireSaver() {
    GameStateSaver* saver = gameStateSaver.Get();
    if (!saver) return;
    saver->OnUndo.Add(*this, [this] { OnUndo(); });
    // The saver may outlive this driver: its services hold a weak handle, and do nothing once it is gone.
    engine::Ref<GameManager> self(this);
    saver->services.isTutorial = [self] { return self && self->IsTutorial(); };
    saver->services.rewardedReady = [] {
        const AdsManager* ads = AdsManager::ExistingInstance();
        return ads && ads->HasRewarded();
    };
    saver->services.showRewarded = [](std::function<void()> reward) {
        if (AdsManager* ads = AdsManager::Instance()) ads->ShowRewarded(std::move(reward), {"undo"});
    };
    saver->services.showShop = [self] {
        if (self) self->ShowShopScreen();
    };
    saver->services.showUndoReminder = [self](std::function<void(bool)> answer) {
        if (self) self->ShowUndoReminder(std::move(answer));
    };
}

void GameManager::OnBoosterUsed(BaseBooster* booster) {
    CloseConfirmationEndPopup();
    // An undo is reported as a use at the tap, before the player confirms it: its own event rescans.
    if (booster && booster->Type() == BoosterType::Undo) return;
    if (ShapeTray* tray = shapeTray.Get()) tray->ScanBoard();
}

void GameManager::OnUndo() {
    CloseConfirmationEndPopup();
    if (ShapeTray* tray = shapeTray.Get()) {
        tray->UnblockInput();
        tray->ScanBoard();
    }
}

void GameManager::Handle(const Events::HardCurrencyAmountChangedMessage&) {
    WriteEnergyAmount();
}

// ---- No more moves and game over ----

void GameManager::StartNoMoreMoves() {
    // Once the game is over, or while a report is already being handled, later reports change nothing.
    if (gameOverStarted_ || noMoreMovesRoutine_) return;
    noMoreMovesRoutine_ = StartRoutine(NoMoreMovesRoutine());
}

void GameManager::DebugStartNoMoreMoves() {
    StartNoMoreMoves();
}

bool GameManager::CanStillHelp() {
    BoosterTray* boosters = boosterTray.Get();
    const GameStateSaver* saver = gameStateSaver.Get();
    return (boosters && (boosters->HasActiveBooster() || boosters->HasUsableBoosterOnCooldown())) ||
           (saver && saver->HasAvailableUndo());
}

engine::Routine GameManager::NoMoreMovesRoutine() {
    SetGameOverFlag(true);
    if (ShapeTray* tray = shapeTray.Get()) tray->BlockInput();
    co_await engine::NextFrame();

    SetActive(topUI, false);
    BoosterTray* boosters = boosterTray.Get();
    const bool activeBooster = boosters && boosters->HasActiveBooster();
    const bool usableOnCooldown = boosters && boosters->HasUsableBoosterOnCooldown();
    engine::Log::Info(std::string("boosterTray.HasActiveBooster  : ") + BoolText(activeBooster) +
                      " boosterTray.HasUsableBoosterOnCooldown : " + BoolText(usableOnCooldown) +
                      "blockConfirmationEnd : " + BoolText(blockConfirmationEnd_));

    if (!CanStillHelp()) {
        co_await GameOverRoutine();
        co_return;
    }
    if (blockConfirmationEnd_ || confirmationEndInstance_) co_return;

    engine::GameObject* parent = hud.Get();
    engine::GameObject* object = engine::Engine::Instance().resources().Instantiate(
        YesNoPopup::ConfirmationEndPath, parent ? &parent->transform() : nullptr);
    YesNoPopup* popup = object ? object->GetComponent<YesNoPopup>() : nullptr;
    if (!popup) {
        // Without the confirmation there is nothing to wait for: the game ends as it would on an answer.
        engine::Log::Error("The end-of-game confirmation could not be opened; the game ends");
        if (object) engine::GameObject::Destroy(object);
        co_await GameOverRoutine();
        co_return;
    }
    confirmationEndInstance_ = popup;
    // Either answer ends the game; using a booster or an undo instead closes the popup unanswered.
    popup->Init([this](bool) { StartRoutine(GameOverRoutine()); });
}

void GameManager::CloseConfirmationEndPopup() {
    YesNoPopup* popup = confirmationEndInstance_.Get();
    if (!popup || popup->IsDestroyPending()) return;
    SetActive(topUI, true);
    engine::GameObject::Destroy(&popup->gameObject());
    confirmationEndInstance_.Reset();
    SetGameOverFlag(false);
}

engine::Routine GameManager::GameOverRoutine() {
    if (gameOverStarted_) co_return;
    gameOverStarted_ = true;
    oldHighscore_ = PlayerDataManager::HighScore();
    SaveHighscore();
    FilePlayRecord();

    if (GameStateSaver* saver = gameStateSaver.Get()) saver->BlockSave();
    ClearSavedGame();
    if (Board* b = board.Get()) b->BlockRotation();
    if (BoosterTray* boosters = boosterTray.Get()) boosters->BlockInput();

    Events::EventAggregator::Publish(Events::EndSessionMessage{});
    const ScoreManager* score = scoreManager.Get();
    if (score && score->CurrentScore() > oldHighscore_)
        Events::EventAggregator::Publish(Events::NewHighscoreMessage{});

    if (Board* b = board.Get()) b->PlayGameOver(gameOverDelay);
    co_await engine::WaitForSeconds(gameOverDelay);
    GameOverCompleted();
}

void GameManager::SaveHighscore() {
    ScoreManager* score = scoreManager.Get();
    if (!score) return;
    // A score changed behind the score manager's back is not trusted: the game ends with nothing.
    if (!score->ValidateScore()) score->SetCurrentScore(0, false);
    if (score->CurrentScore() > PlayerDataManager::HighScore())
        PlayerDataManager::SetHighscore(score->CurrentScore());
}

void GameManager::GameOverCompleted() {
    OnGameOver.Invoke();
    SetGameVisible(false);
    engine::GameObject* parent = hud.Get();
    engine::GameObject* object = engine::Engine::Instance().resources().Instantiate(
        GameOverPopup::Path, parent ? &parent->transform() : nullptr);
    GameOverPopup* popup = object ? object->GetComponent<GameOverPopup>() : nullptr;
    if (!popup) {
        engine::Log::Error("The game-over screen could not be opened; returning to the menu");
        if (object) engine::GameObject::Destroy(object);
        GoToMenu();
        return;
    }
    gameOverInstance_ = popup;
    // The screen has its own rectangle ad; the game's banner makes way.
    if (AdsManager* ads = AdsManager::ExistingInstance()) ads->HideBanner();
    popup->gameObject().AddComponent<GameOverAdSlot>()->rewardPanel = popup->reward;
    const ScoreManager* score = scoreManager.Get();
    engine::Ref<GameOverPopup> screen(popup);
    popup->Init(
        score ? score->CurrentScore() : 0, oldHighscore_,
        [this, screen] {
            if (GameOverPopup* p = screen.Get()) p->gameObject().SetActive(false);
            RestartScene();
        },
        [this] { GoToMenu(); });
    ShowPlayRecord(*popup);
    if (openCoach)
        popup->SetCoach([this, screen] {
            if (GameOverPopup* p = screen.Get(); p && openCoach) openCoach(*p);
        });
}

// ---- Ending the session ----

void GameManager::ClearSavedGame() {
    if (GameStateSaver* saver = gameStateSaver.Get()) saver->ClearState();
}

void GameManager::PublishEndSession() {
    Events::EventAggregator::Publish(Events::EndSessionMessage{});
}

void GameManager::RestartScene() {
    ClearSavedGame();
    PublishEndSession();
    engine::GameObject* parent = hud.Get();
    sceneController_.Play(parent ? &parent->transform() : nullptr);
}

void GameManager::GoToMenu() {
    ClearSavedGame();
    sceneController_.GoToMenu();
    PublishEndSession();
}

void GameManager::TutorialComplete() {
    ClearSavedGame();
    PublishEndSession();
    sceneController_.GoToGameplay();
}

// ---- Developer operations ----

void GameManager::DebugEraseSettings() {
    engine::Engine::Instance().settings().DeleteAll();
}

void GameManager::ClearPlayerData() {
    PlayerDataManager::ClearData();
    if (ScoreManager* score = scoreManager.Get()) score->SetHighscoreText();
}

void GameManager::ClearGameState() {
    ClearSavedGame();
    if (GameStateSaver* saver = gameStateSaver.Get()) saver->BlockSave();
}

void GameManager::DebugResetBoosterCooldowns() {
    if (BoosterTray* boosters = boosterTray.Get()) boosters->ResetAllBoosterCooldowns();
}

void GameManager::ClearAllSpecialTiles() {
    if (Board* b = board.Get()) b->ClearAllSpecialTiles();
}

} // namespace tessara
