#pragma once
// The main menu: play (or continue a stored game, or start a new one), the accelerated start with its
// explanation, styles, achievements, leaderboard, settings, unlimited play, the starter-pack offer,
// more games and support. Every menu popup hides the menu's own group while it is open. After a game
// ended through its menu button, the menu opens the starter-pack and the style popups by turns. On the
// first menu of a new day the daily gift is paid through its window.

#include "ui/SceneController.h"

#include "infra/IHandle.h"
#include "infra/Messages.h"

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Button;
class Text;
class Toggle;
} // namespace engine

namespace tessara {

class SettingsPopup;

class MainMenuUI : public engine::Component,
                   public Events::IHandle<Events::UnlimitedGameplayPurchasedMessage> {
public:
    static constexpr const char* okPressKey = "Okpress";
    static constexpr const char* screenNoKey = "ScreenNo";
    static constexpr const char* removeAdsKey = "RemoveAds";

    static MainMenuUI* Instance();

    engine::Ref<engine::Button> playButton, newGameButton, leaderboardButton, achievementsButton,
        settingsButton, styleChangeButton, unlimitedPlayButton, sponsorButton, starterPackButton;
    engine::Ref<engine::GameObject> continuePlayGroup, acceleratorGroup, starterPackActiveObject, iconPlay,
        iconFastPlay, uiGroup, newStyleCounterObject;
    engine::Ref<engine::Toggle> acceleratorToggle;
    engine::Ref<engine::Text> acceleratedScoreText, newStyleCounterText;
    // The open popups (empty when closed).
    engine::Ref<engine::GameObject> facebookPopup, leaderboardPopup, settingsPopup, styleChangePopup,
        purchaseUnlimitedGameplayPopup, starterPackPopup, sponsorPopup;
    int Screen_No = 0;
    // The smaller buttons, in reading order; the shown ones are packed into two columns from
    // gridOrigin, one gridStep apart, so a hidden button leaves no hole.
    std::vector<engine::Ref<engine::Button>> gridButtons;
    engine::Vec2 gridOrigin{-235, -200};
    engine::Vec2 gridStep{470, -150};

    void Handle(const Events::UnlimitedGameplayPurchasedMessage& message) override;

    void Play();
    // Drops the stored game and enters a new one.
    void NewGame();
    // Today's daily challenge as a new game (ui/MainMenuDaily.cpp).
    void PlayDailyChallenge();
    void EnableAccelerator(bool enable);
    void OpenSettings();
    void OpenStylePopup();
    void OpenStarterPackPopup();
    // The leaderboard for a logged-in player, else the connect popup whose success opens it
    // (ui/MainMenuLeaderboard.cpp).
    void OpenLeaderboard();
    // The studio server reported the version requirement as met.
    static bool LeaderboardAvailable();
    void ShowAchievements();
    void OpenUnlimitedPlayPopup();
    void OpenSponsorPopup();
    // Whether "GameState" holds a stored game that parses and is not over.
    static bool HasGameToContinue();

    SceneController* sceneController() { return _sceneController.get(); }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The settings popup offers to replay the tutorial.
    void OfferTutorialReplay(SettingsPopup& popup);
    void ShowUi(bool shown);
    void SetFastPlayState(bool fast);
    // Opens a small popup of the menu under it, hiding the menu meanwhile; nothing when `slot` is open.
    void OpenInfoPopup(engine::Ref<engine::GameObject>& slot, const char* path, const char* titleId,
                       const char* bodyId);
    void PostGamePopupRule();
    void PayDailyGift();
    void PackGrid();

    std::unique_ptr<SceneController> _sceneController;
    bool subscribed_ = false;
    bool giftChecked_ = false;
    bool changingToggle_ = false;
};

} // namespace tessara
