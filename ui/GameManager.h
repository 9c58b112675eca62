#pragma once
// The session driver of the gameplay scene. It initialises the scene's parts in a fixed order, wires
// them one frame later, arbitrates the pointer between the shape tray and the booster bar, decides
// what happens when no offered shape fits any more (the end-of-game confirmation while a booster or an
// undo could still help, otherwise the game over), runs the game over with the high score saved, opens
// the in-game screens and ends the session on restart, on the way to the menu or after the tutorial.
//
// The scene builder sets the references on an inactive object and then activates it: start-up runs
// when the object wakes, the wiring in Start (once every object of the scene exists).

#include "infra/IHandle.h"
#include "infra/Messages.h"
#include "progression/GameSessionView.h"
#include "ui/SceneController.h"

#include "engine/anim/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"

#include <functional>
#include <optional>
#include <string>

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

namespace tessara {

class BaseBooster;
class Board;
class BoosterTray;
class GameOverPopup;
class GameStateSaver;
class ResetBoosterCooldownPopup;
class ScoreManager;
class SettingsPopup;
class ShapeTray;
class StageManager;
class TutorialManager;
class YesNoPopup;

class GameManager : public engine::Component,
                    public GameSessionView,
                    public Events::IHandle<Events::HardCurrencyAmountChangedMessage> {
public:
    // Scene references.
    engine::Ref<Board> board;
    engine::Ref<ShapeTray> shapeTray;
    engine::Ref<StageManager> stageManager;
    engine::Ref<ScoreManager> scoreManager;
    engine::Ref<TutorialManager> tutorialManager;
    engine::Ref<BoosterTray> boosterTray;
    engine::Ref<GameStateSaver> gameStateSaver;
    // The developer panel, hidden at start-up.
    engine::Ref<engine::GameObject> debugUI;
    // Hidden while a full-screen popup is open: the HUD's own controls and the board with its trays.
    engine::Ref<engine::GameObject> uiGroup;
    engine::Ref<engine::GameObject> game;
    // Hidden while the end-of-game confirmation is open.
    engine::Ref<engine::GameObject> topUI;
    // Parent of every popup opened here.
    engine::Ref<engine::GameObject> hud;
    engine::Ref<engine::Button> pauseButton;
    engine::Ref<engine::Button> buyButton;
    engine::Ref<engine::Text> hardCurrencyAmountText;
    // Length of the board's game-over animation, in seconds.
    float gameOverDelay = 1;
    // Raised when the game-over screen is about to open.
    engine::Event<> OnGameOver;
    // Opens the coach's replay from the game-over screen; unset, the screen offers none.
    std::function<void(GameOverPopup&)> openCoach;

    // The scene's session driver once its start-up has run, else null.
    static GameManager* Instance();

    bool IsTutorial() const override;
    int CurrentStage() const override;
    bool UsedBooster() const override;
    bool GetGameOverFlag() const override;
    // Never show the end-of-game confirmation (the tutorial asks for this).
    void BlockConfirmationEnd() { blockConfirmationEnd_ = true; }

    // End the session. Each clears the saved game first.
    void TutorialComplete();
    void GoToMenu();
    // The pause button: the settings popup with restart and quit, over a blocked board.
    void ShowSettingsScreen();
    void RestartScene();

    void ShowShopScreen();
    // The undo explanation; `callback` receives true for OK, false for cancel.
    void ShowUndoReminder(std::function<void(bool)> callback);
    // The reward of the reset-cooldown video.
    void GiveReward();
    void ClearAllSpecialTiles();

    // Closes the end-of-game confirmation when one is open: the game goes on.
    void CloseConfirmationEndPopup();

    // Developer operations of the hidden developer panel.
    void DebugStartNoMoreMoves();
    void DebugEraseSettings();
    void DebugResetBoosterCooldowns();
    void ClearPlayerData();
    void ClearGameState();

    void Handle(const Events::HardCurrencyAmountChangedMessage& message) override;

    // State for the HUD and for tests.
    YesNoPopup* ConfirmationEndInstance() const { return confirmationEndInstance_.Get(); }
    GameOverPopup* GameOverInstance() const { return gameOverInstance_.Get(); }
    int OldHighscore() const { return oldHighscore_; }
    bool IsGameOver() const { return gameOverStarted_; }
    bool IsWired() const { return wired_; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // Lets the reset-cooldown offer sell unlimited play through the purchase handler.
    static void SellUnlimitedPlayIn(ResetBoosterCooldownPopup& popup);
    void StartNoMoreMoves();
    engine::Routine NoMoreMovesRoutine();
    engine::Routine GameOverRoutine();
    void SaveHighscore();
    // Files the game's PlayRecord and shows it on the game-over screen (ui/GameManagerRecord.cpp).
    void FilePlayRecord();
    void ShowPlayRecord(GameOverPopup& popup) const;
    // The running game's seed (and daily date) in the pause settings.
    void ShowGameLine(SettingsPopup& popup) const;
    void GameOverCompleted();
    void SetGameOverFlag(bool active);
    bool CanStillHelp();
    void OnBoosterUsed(BaseBooster* booster);
    void OnBoosterCooldownTapped(BaseBooster* booster);
    void OnUndo();
    void WireBoosterTray();
    void WireSaver();
    void SetGameVisible(bool visible);
    void BlockPlay();
    void UnblockPlay();
    void WriteEnergyAmount();
    void ClearSavedGame();
    void PublishEndSession();

    SceneController sceneController_;
    engine::Ref<YesNoPopup> confirmationEndInstance_;
    engine::Ref<GameOverPopup> gameOverInstance_;
    engine::RoutineHandle noMoreMovesRoutine_;
    int oldHighscore_ = 0;
    bool blockConfirmationEnd_ = false;
    bool gameOverStarted_ = false;
    bool wired_ = false;
    // Kept while no saved-state keeper is in the scene.
    bool gameOverFlag_ = false;

    // The booster whose cooldown tap opened the reset offer (its video reward resets it).
    engine::Ref<BaseBooster> tappedBooster_;
};

} // namespace tessara
