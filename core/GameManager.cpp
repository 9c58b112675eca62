// The session driver's start-up, wiring and session end, and the no-more-moves and game-over
// sequences. The in-game screens it opens are in GameManagerScreens.cpp.

#include "core/GameManager.h"

#include "core/Board.h"
#include "core/ScoreManager.h"
#include "core/ShapeTray.h"
#include "core/StageManager.h"
#include "infra/EventAggregator.h"
#include "persistence/PlayerDataManager.h"
#include "progression/TutorialManager.h"
#include "ui/GameOverPopup.h"
#include "ui/YesNoPopup.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SettingsStore.h"
#include "engine/ui/Button.h"

namespace tessara {

namespace {

// Set at the end of Awake and emptied by OnDestroy; read it through Instance(), which also filters
// out a manager about to be destroyed.
engine::Ref<GameManager> instance;

const char* BoolText(bool value) {
    return value ? "True" : "False";
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

} // namespace

// Null before the first Awake has finished and once destruction is pending, so callers must check
// the result.
GameManager* GameManager::Instance() {
    GameManager* live = instance.Get();
    return live && !live->IsDestroyPending() ? live : nullptr;
}

bool GameManager::IsTutorial() const {
    const TutorialManager* tutorial = tutorialManager.Get();
    return tutorial && tutorial->TutorialAvailable();
}

// Without a score manager the stage is 0.
int GameManager::CurrentStage() const {
    const ScoreManager* score = scoreManager.Get();
    return score ? score->CurrentStage() : 0;
}

bool GameManager::UsedBooster() const {
    return false;
}

bool GameManager::GetGameOverFlag() const {
    return gameOverFlag_;
}

void GameManager::SetGameOverFlag(bool active) {
    gameOverFlag_ = active;
}

void GameManager::Awake() {
    SetActive(debugUI, false);
    // The tutorial runs first so that it can replace the board size, the shapes and the saved state.
    if (TutorialManager* tutorial = tutorialManager.Get())
        tutorial->Init(board.Get(), shapeTray.Get(), nullptr);
    if (Board* b = board.Get()) b->Init();
    if (StageManager* stages = stageManager.Get()) stages->Init();
    if (ShapeTray* tray = shapeTray.Get()) tray->Init();
    if (ScoreManager* score = scoreManager.Get()) score->Init();
    // Set last, so code run by the Init calls above does not get this manager from Instance() yet.
    instance = this;
}

void GameManager::Start() {
    Events::EventAggregator::Subscribe(this);

    // Keeps the tray that is subscribed to below, so that Unwire removes the handler from that
    // same tray even if shapeTray is changed later.
    wiredTray_ = shapeTray;

    if (engine::Button* pause = pauseButton.Get())
        pause->onClick.Add([] { engine::Log::Info("The settings screen is not available yet"); });
    if (engine::Button* buy = buyButton.Get()) buy->onClick.Add([this] { ShowShopScreen(); });
    WriteEnergyAmount();

    if (ShapeTray* tray = wiredTray_.Get()) {
        // The handler must be in place before ScanBoard, whose report for a restored game would
        // otherwise reach nobody. The id is kept because Unwire needs it to remove the handler.
        trayNoMoreMovesId_ = tray->OnNoMoreMoves.Add([this] { StartNoMoreMoves(); });
        // A restored game without a move left ends here at once.
        tray->ScanBoard();
    }
    wired_ = true;
    Events::EventAggregator::Publish(Events::StartSessionMessage{IsTutorial()});
}

void GameManager::OnDestroy() {
    Unwire();
    if (instance.Get() == this) instance.Reset();
}

// Emptying wiredTray_ makes a second call harmless: it finds no tray and removes nothing.
void GameManager::Unwire() {
    if (ShapeTray* tray = wiredTray_.Get()) {
        tray->OnNoMoreMoves.Remove(trayNoMoreMovesId_);
    }
    wiredTray_.Reset();
}

// The message serves only as a signal; the amount it may carry is ignored and the display is
// written anew.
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

bool GameManager::CanStillHelp() const {
    return false;
}

engine::Routine GameManager::NoMoreMovesRoutine() {
    // The flag and the tray's input block come before the first wait, while the top bar is hidden
    // only in the next frame.
    SetGameOverFlag(true);
    if (ShapeTray* tray = shapeTray.Get()) tray->BlockInput();
    co_await engine::NextFrame();

    SetActive(topUI, false);
    const bool activeBooster = false;
    const bool usableOnCooldown = false;
    engine::Log::Info(std::string("boosterTray.HasActiveBooster  : ") + BoolText(activeBooster) +
                      " boosterTray.HasUsableBoosterOnCooldown : " + BoolText(usableOnCooldown) +
                      "blockConfirmationEnd : " + BoolText(blockConfirmationEnd_));

    if (!CanStillHelp()) {
        // Waits for the whole end sequence, so this routine finishes only after GameOverCompleted
        // has run.
        co_await GameOverRoutine();
        co_return;
    }
    if (blockConfirmationEnd_ || confirmationEndInstance_) co_return;

    engine::GameObject* parent = hud.Get();
    engine::GameObject* object = engine::Engine::Instance().resources().Instantiate(
        confirmationEndPopup, parent ? &parent->transform() : nullptr);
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
    // Set before any wait, so a second caller arriving during the delay returns at once, and
    // StartNoMoreMoves ignores later reports.
    gameOverStarted_ = true;
    // Must be read before SaveHighscore, which may overwrite the stored value. With a best of 500
    // and a score of 620, the store then holds 620 while oldHighscore_ stays 500. The comparison
    // below is 620 > 500 and announces the record; against the store it would be 620 > 620 and
    // announce nothing.
    oldHighscore_ = PlayerDataManager::HighScore();
    SaveHighscore();

    ClearSavedGame();
    if (Board* b = board.Get()) b->BlockRotation();

    Events::EventAggregator::Publish(Events::EndSessionMessage{});
    // Read after SaveHighscore, which may have set the score to 0; such a game announces no
    // record.
    const ScoreManager* score = scoreManager.Get();
    if (score && score->CurrentScore() > oldHighscore_)
        Events::EventAggregator::Publish(Events::NewHighscoreMessage{});

    // The board gets the same delay that is waited for here, so the game-over screen opens when
    // that time is up.
    if (Board* b = board.Get()) b->PlayGameOver(gameOverDelay);
    co_await engine::WaitForSeconds(gameOverDelay);
    GameOverCompleted();
}

void GameManager::SaveHighscore() {
    ScoreManager* score = scoreManager.Get();
    if (!score) return;
    // A score changed behind the score manager's back is not trusted: the game ends with nothing.
    if (!score->ValidateScore()) score->SetCurrentScore(0, false);
    // Strictly greater: equalling the best score writes nothing.
    if (score->CurrentScore() > PlayerDataManager::HighScore())
        PlayerDataManager::SetHighscore(score->CurrentScore());
}

void GameManager::GameOverCompleted() {
    // Listeners run while the game is still visible; it is hidden right after.
    OnGameOver.Invoke();
    SetGameVisible(false);
    engine::GameObject* parent = hud.Get();
    engine::GameObject* object = engine::Engine::Instance().resources().Instantiate(
        gameOverPopup, parent ? &parent->transform() : nullptr);
    GameOverPopup* popup = object ? object->GetComponent<GameOverPopup>() : nullptr;
    if (!popup) {
        engine::Log::Error("The game-over screen could not be opened; returning to the menu");
        // An instance lacking the GameOverPopup component is removed before leaving, so it does
        // not linger under the HUD.
        if (object) engine::GameObject::Destroy(object);
        GoToMenu();
        return;
    }
    gameOverInstance_ = popup;
    const ScoreManager* score = scoreManager.Get();
    // The restart callback runs long after this method returns, so it holds a Ref and checks that
    // the screen still exists.
    engine::Ref<GameOverPopup> screen(popup);
    popup->Init(
        score ? score->CurrentScore() : 0, oldHighscore_,
        [this, screen] {
            // The screen is switched off first so that it does not cover whatever RestartScene
            // shows under the same HUD.
            if (GameOverPopup* p = screen.Get()) p->gameObject().SetActive(false);
            RestartScene();
        },
        [this] { GoToMenu(); });
}

// ---- Ending the session ----

void GameManager::ClearSavedGame() {}

// GameOverRoutine has already published this message when the player leaves the game-over screen,
// and both ways out come through here. A subscriber can therefore receive it twice for one
// session.
void GameManager::PublishEndSession() {
    Events::EventAggregator::Publish(Events::EndSessionMessage{});
}

// Here the end of the session is published before the scene controller is called; GoToMenu does it
// the other way round. A handler that depends on the scene controller's state sees a different one
// in each case.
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
    // The score manager rewrites its high-score text after the data is cleared, as the label would
    // otherwise go on showing the old best.
    if (ScoreManager* score = scoreManager.Get()) score->SetHighscoreText();
}

void GameManager::ClearGameState() {
    ClearSavedGame();
}

// Makes the same board call as the detonator's blast, but without a booster, so no use is spent
// and no animation is waited for.
void GameManager::ClearAllSpecialTiles() {
    if (Board* b = board.Get()) b->ClearAllSpecialTiles();
}

} // namespace tessara
