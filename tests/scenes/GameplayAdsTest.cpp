// The gameplay scene's ad paths on the house ad network, played through the pointer: rewarded videos
// pay only when watched to the end (the cooldown reset, the undo with no energy, the score
// multiplier), and an interstitial follows "yes" only when one is ready and the pacing allows it.
// With TESSARA_SHOT_DIR set, the scenes are drawn and saved as PNG there for a look.

#include "GameplaySceneFixture.h"

#include "infra/SceneNames.h"
#include "monetisation/AdNetworkAdmob.h"
#include "monetisation/AdsManager.h"
#include "monetisation/PurchaseHandler.h"
#include "persistence/GameStateSaver.h"
#include "services/HouseAdCard.h"
#include "services/HouseAdNetwork.h"
#include "services/HouseAdSettings.h"
#include "ui/GameOverPopup.h"
#include "ui/Niddle.h"
#include "ui/ResetBoosterCooldownPopup.h"
#include "ui/UndoReminderPopup.h"
#include "ui/YesNoPopup.h"

#include "engine/anim/Tween.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQueries.h"

#include <cstdlib>

namespace tessara::testing {
namespace {

// Plays the gameplay scene's ad placements against the house networks. StartAds writes the shared
// HouseAdSettings and waits for the AdsManager, LoadScene brings up the game, and the tests then
// tap buttons and look for the HouseAdCard or ad view that follows. The manager outlives scene
// loads, so a test that needs it started afresh removes it with KillGameObject before the next
// StartAds. Derived fixtures add a landscape window or a game already played to its end-of-game
// confirmation. Rendering is switched on only when screenshots are wanted.
engine::EngineConfig DrawnConfig(int width = 1080, int height = 1920) {
    engine::EngineConfig config;
    config.width = width;
    config.height = height;
    config.inMemorySettings = true;
    if (std::getenv("TESSARA_SHOT_DIR")) config.render = engine::RenderMode::Offscreen;
    return config;
}

class GameplayAds : public GameplaySceneTest {
protected:
    // Shared by StartAds, which sets the video's length, and CloseCard, which waits a little
    // longer than that; change it here and both stay in step.
    static constexpr float rewardedSeconds = 2;
    GameplayAds() : GameplayAds(DrawnConfig()) {}
    // For derived fixtures that need another window size; gtest itself creates fixtures through
    // their default constructor.
    explicit GameplayAds(const engine::EngineConfig& config) : GameplaySceneTest(config) {}
    // Null until StartAds. After KillGameObject it must not be used until StartAds has fetched the
    // new instance.
    AdsManager* ads = nullptr;

    // The house networks answer quickly; the policy was accepted on an earlier start.
    void StartAds(float fill = 1) {
        engine.settings().SetInt("PrivacyPolicy", 1);
        // A test engine starts offline; the ad networks need the internet.
        engine.platform().SetInternetReachable(true);
        engine.platform().SetSystemMemoryMB(1024);
        // The settings are shared, not owned by this fixture, so StartAds writes them before
        // Initialize_AdNetworks and the first loads already follow them.
        HouseAdSettings& house = HouseAdSettings::Current();
        house.loadDelaySeconds = 0.2f;
        house.initializeSeconds = 0.1f;
        // 1 lets the ad requests be filled, 0 leaves them without an ad, as the "none ready" case
        // needs.
        house.fillRate = fill;
        house.pingMs = 300; // the primary network's band
        house.rewardedSeconds = rewardedSeconds;
        house.interstitialSeconds = 1;
        ads = AdsManager::Instance();
        ads->Initialize_AdNetworks();
        ASSERT_TRUE(engine.StepUntil([this] { return ads->StartUpDone(); }, 60 * 20, Frame));
        // Leaves room for the load delay after start-up: the interstitial test expects a loaded ad
        // as soon as this returns.
        Frames(30);
    }
    void Shot(const std::string& name) {
        // DrawnConfig reads the same variable, so the engine renders offscreen whenever a picture
        // is asked for. Without it this does nothing.
        if (const char* dir = std::getenv("TESSARA_SHOT_DIR"))
            engine.renderer().SaveScreenshot(std::string(dir) + "/" + name + ".png");
    }
    // A press and a release on the middle of the object, through the pointer.
    bool Tap(engine::GameObject* object) {
        // A missing or hidden object gives false instead of a press somewhere else, so callers can
        // pass a lookup straight in and assert on the result.
        if (!object || !object->activeInHierarchy()) return false;
        // Taken once, before the press, so that press and release land on the same point even if
        // the object moves in between.
        const engine::Vec2 at = engine::ui::ScreenCenter(*object);
        input.Press(at);
        // The press needs a frame of its own, or the UI would see the pointer go down and up at
        // once. The two frames after the release let the click take effect.
        Frames(1);
        input.Release(at);
        Frames(2);
        return true;
    }
    bool TapNamed(engine::GameObject* root, const std::string& name) {
        return Tap(engine::ui::FindObject(root, name, false));
    }
    // The house networks' view of the kind that is on screen, or null.
    engine::GameObject* ShownView(AdKind kind) {
        // There can be several house networks at a time; the first one found showing this kind
        // supplies the view.
        for (HouseAdNetwork* network : engine.world().FindObjectsOfType<HouseAdNetwork>())
            if (network->IsShowing(kind)) return network->View(kind);
        return nullptr;
    }
    HouseAdCard* WaitForCard() {
        // The result of the wait is not used: after 120 frames without a card the lookup below
        // gives null, which callers have to check.
        engine.StepUntil([] { return engine::Engine::Instance().world().FindObjectOfType<HouseAdCard>(); },
                         120, Frame);
        return engine.world().FindObjectOfType<HouseAdCard>();
    }
    // Closes the card on screen through its button, at once or after watching to the end.
    void CloseCard(HouseAdCard* card, bool watched) {
        // With 2 s videos this waits 2.2 s, just past the countdown. Skipping the wait closes the
        // card before the reward is earned.
        if (watched) engine.Advance(rewardedSeconds + 0.2, Frame);
        ASSERT_TRUE(TapNamed(&card->gameObject(), "CloseButton"));
        // Gives the card time to be removed before its absence is checked.
        Frames(3);
        EXPECT_EQ(engine.world().FindObjectOfType<HouseAdCard>(), nullptr);
    }
};

TEST_F(GameplayAds, TheBannerRunsBelowThePlayAndNotForAPlayerWithUnlimitedPlay) {
    for (bool unlimited : {false, true}) {
        SCOPED_TRACE(unlimited ? "unlimited play" : "free player");
        // The previous pass left its manager alive. The frame after the kill lets the removal
        // finish, so that StartAds gets a new instance that starts with this pass's settings.
        AdsManager::KillGameObject();
        Frames(1);
        // Set before StartAds, as for a player who bought unlimited play on an earlier start.
        engine.settings().SetInt("RemoveAds", unlimited ? 1 : 0);
        StartAds();
        LoadScene();
        engine.Advance(1, Frame);
        engine::GameObject* banner = ShownView(AdKind::Banner);
        if (unlimited) {
            EXPECT_EQ(banner, nullptr);
            continue;
        }
        ASSERT_NE(banner, nullptr);
        Shot("banner");
        const engine::UiRect strip = banner->GetComponent<engine::RectTransform>()->ScreenRect();
        // Screen rectangles have y growing upwards from the bottom edge, so y + height is the top
        // of the strip and "above" means a larger y.
        EXPECT_EQ(strip.y, 0) << "along the bottom edge";
        EXPECT_EQ(strip.width, engine::Canvas::ScreenSize().x);
        for (BoosterType type : {BoosterType::Drill, BoosterType::Detonator, BoosterType::Undo}) {
            std::optional<engine::Vec2> at = boosters->BoosterScreenPosition(type);
            ASSERT_TRUE(at);
            EXPECT_GT(at->y, strip.y + strip.height) << "the boosters stay above the banner";
        }
        for (int i = 0; i < tray->ShapeCount(); ++i)
            EXPECT_GT(tray->ShapeScreenPosition(i)->y, strip.y + strip.height);
        engine.scenes().LoadScene(MainMenuSceneName);
        Frames(3);
        EXPECT_EQ(ShownView(AdKind::Banner), nullptr) << "the banner goes with the game";
    }
}

TEST_F(GameplayAds, BuyingUnlimitedPlayTakesTheBannerAwayAtOnceAndForGood) {
    StartAds();
    LoadScene();
    engine.Advance(1, Frame);
    ASSERT_NE(ShownView(AdKind::Banner), nullptr);
    // Calls the handler directly with the product id, so the purchase takes effect while the
    // banner is already showing.
    PurchaseHandler::ProcessPurchaseProduct("unlimited_play");
    Frames(1);
    EXPECT_EQ(ShownView(AdKind::Banner), nullptr);
    ads->ResumeAllBanners(); // as after an app-open ad
    ads->ShowBanner();
    Frames(2);
    EXPECT_EQ(ShownView(AdKind::Banner), nullptr);
    // Unlimited play covers interstitials as well. The second that follows gives a card time to
    // appear before its absence is checked.
    ads->ShowInterstitial({});
    engine.Advance(1, Frame);
    EXPECT_EQ(engine.world().FindObjectOfType<HouseAdCard>(), nullptr);
}

TEST_F(GameplayAds, TheCooldownResetPaysOnlyForAVideoWatchedToTheEnd) {
    // Stored before the scene loads, so that the drill comes up already on cooldown.
    PlayerDataManager::SaveBoosterUsedTime(BoosterType::Drill);
    StartAds();
    LoadScene();
    Frames(2);
    BaseBooster* drill = boosters->GetBooster(BoosterType::Drill);
    ASSERT_TRUE(drill && drill->IsOnCooldown());
    // The order matters: closing early must leave the cooldown running, and the second pass needs
    // that cooldown to be offered the video again.
    for (bool watched : {false, true}) {
        SCOPED_TRACE(watched ? "watched" : "closed early");
        ads->ResetInterstitialTime();
        // The first pass used up a video, so each pass waits until a rewarded ad is ready.
        ASSERT_TRUE(engine.StepUntil([this] { return ads->HasRewarded(); }, 120, Frame));
        std::optional<engine::Vec2> at = boosters->BoosterScreenPosition(BoosterType::Drill);
        ASSERT_TRUE(at);
        input.Press(*at);
        Frames(1);
        input.Release(*at);
        Frames(2);
        auto* offer = engine.world().FindObjectOfType<ResetBoosterCooldownPopup>();
        ASSERT_NE(offer, nullptr);
        ASSERT_TRUE(TapNamed(&offer->gameObject(), "WatchAdButton"));
        HouseAdCard* card = WaitForCard();
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->kind, AdKind::Rewarded);
        if (watched) {
            engine.Advance(rewardedSeconds / 2, Frame);
            Shot("rewarded-card");
        }
        CloseCard(card, watched);
        // Closed early, the drill is still on cooldown; watched to the end, it is ready.
        EXPECT_EQ(drill->IsOnCooldown(), !watched);
    }
}

TEST_F(GameplayAds, UndoWithoutEnergyPaysWithAWatchedVideoAndNothingWithAClosedOne) {
    StartAds();
    LoadScene();
    Frames(2);
    // One placed dot is the move that there is to undo.
    Offer({Def("Dot", {{0, 0}})});
    ASSERT_TRUE(DropOn(0, {3, 3}));
    Frames(2);
    HardCurrencyManager::SetAmount(0);
    // The watched pass expects the explaining popup, so a stored "don't remind me" must not
    // suppress it.
    UndoReminderPopup::SetDontRemindMe(false);
    GameStateSaver* saver = engine.world().FindObjectOfType<GameStateSaver>();
    ASSERT_TRUE(saver && saver->HasAvailableUndo());

    // Closed early comes first because it must change nothing: the move and the empty energy
    // balance are still there for the watched pass.
    for (bool watched : {false, true}) {
        SCOPED_TRACE(watched ? "watched" : "closed early");
        ASSERT_TRUE(engine.StepUntil([this] { return ads->HasRewarded(); }, 120, Frame));
        std::optional<engine::Vec2> at = boosters->BoosterScreenPosition(BoosterType::Undo);
        ASSERT_TRUE(at);
        input.Press(*at);
        Frames(1);
        input.Release(*at);
        Frames(2);
        HouseAdCard* card = WaitForCard();
        ASSERT_NE(card, nullptr);
        CloseCard(card, watched);
        auto* explain = engine.world().FindObjectOfType<UndoReminderPopup>();
        if (!watched) {
            EXPECT_EQ(explain, nullptr);
            EXPECT_EQ(HardCurrencyManager::Amount(), 0);
            EXPECT_TRUE(saver->HasAvailableUndo());
            continue;
        }
        ASSERT_NE(explain, nullptr);
        // The video pays one energy and OK spends it on the undo, so the balance goes 0, 1, 0.
        EXPECT_EQ(HardCurrencyManager::Amount(), 1);
        ASSERT_TRUE(TapNamed(&explain->gameObject(), "OkButton"));
        EXPECT_FALSE(saver->HasAvailableUndo()) << "the move is undone";
        EXPECT_EQ(board->GetTileAt(3, 3)->StackSize(), 0);
        EXPECT_EQ(HardCurrencyManager::Amount(), 0);
    }
}

TEST_F(GameplayAds, ACoffeeBreakAnnouncesAnInterstitialEveryThreeMinutes) {
    StartAds();
    LoadScene();
    Frames(2);
    engine::GameObject* notice = engine::ui::FindObject("CoffeeBreakPopup");
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(notice->activeSelf());
    engine::LogCapture log;
    // One second short of the 180 s interval. The coarse 0.25 s steps keep this long wait to about
    // 716 frames; the moments that matter afterwards use normal frames.
    engine.Advance(179, 0.25f);
    EXPECT_FALSE(log.Contains("Time's up! Show popup."));
    // 179 + 1.5 = 180.5 s, just past the interval: the notice is up, but the ad must not be there
    // yet.
    engine.Advance(1.5, Frame);
    EXPECT_TRUE(log.Contains("Showing Popup!"));
    EXPECT_TRUE(notice->activeSelf());
    EXPECT_EQ(engine.world().FindObjectOfType<HouseAdCard>(), nullptr);
    // The notice stays for a moment before the ad replaces it; 2.5 s more is enough for both the
    // change and the card.
    engine.Advance(2.5, Frame);
    EXPECT_TRUE(log.Contains("Showing Interstitial Ad!"));
    EXPECT_FALSE(notice->activeSelf());
    HouseAdCard* card = engine.world().FindObjectOfType<HouseAdCard>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->kind, AdKind::Interstitial);
}

class GameplayAdsWide : public GameplayAds {
protected:
    GameplayAdsWide() : GameplayAds(DrawnConfig(1600, 900)) {}
};

TEST_F(GameplayAdsWide, TheCardAndTheBannerFitALandscapeWindow) {
    StartAds();
    LoadScene();
    engine.Advance(1, Frame);
    // Shown while the banner is running, because both are measured in the same window below.
    ads->ShowInterstitial({});
    HouseAdCard* card = WaitForCard();
    ASSERT_NE(card, nullptr);
    Frames(1);
    Shot("interstitial-1600x900");
    const engine::Vec2 screen = engine::Canvas::ScreenSize();
    auto inside = [&](engine::GameObject* object) {
        const engine::UiRect r = object->GetComponent<engine::RectTransform>()->ScreenRect();
        // Half a pixel of tolerance on each side absorbs rounding in the layout.
        return r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= screen.x + 0.5f &&
               r.y + r.height <= screen.y + 0.5f;
    };
    EXPECT_TRUE(inside(card->panel.Get())) << "the whole card is on screen";
    engine::GameObject* banner = ShownView(AdKind::Banner);
    ASSERT_NE(banner, nullptr);
    const engine::UiRect strip = banner->GetComponent<engine::RectTransform>()->ScreenRect();
    EXPECT_NEAR(strip.width, screen.x, 1);
    // In a window 900 high the strip may take at most 63.
    EXPECT_LE(strip.height, screen.y * 0.07f) << "a phone's share of the height, not more";
}

class GameplayAdsAtTheEnd : public GameplayAds {
protected:
    // Declaring the constructor below suppresses the implicit default one, which gtest needs for
    // this fixture.
    GameplayAdsAtTheEnd() = default;
    explicit GameplayAdsAtTheEnd(const engine::EngineConfig& config) : GameplayAds(config) {}
    // A clear scores some points; then a 3 x 3 square that fits nowhere leaves only the undo to help, so
    // the end-of-game confirmation opens.
    void PlayToTheConfirmation() {
        // Far above what one clear earns, so the game sets no record, and the multiplier test can
        // check that the stored value stays as it is.
        PlayerDataManager::SetHighscore(100000);
        LoadScene();
        Frames(2);
        // An unused booster could still help the player, and the confirmation would then not be
        // due.
        SpendBoosters();
        FillAllBut({{0, 0}});
        Offer({Def("Dot", {{0, 0}})});
        ASSERT_TRUE(DropOn(0, {0, 0})); // clears the top row and the left column
        Frames(3);
        ASSERT_GT(score->CurrentScore(), 0);
        // The cleared row and column are each one cell wide, so a square three cells wide and high
        // fits in neither of them, nor where they cross.
        Offer({Def("Square", {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 0}, {2, 1}, {0, 2}, {1, 2}, {2, 2}})});
        Frames(2);
        tray->ScanBoard();
        // A failed ASSERT in a helper returns only from the helper; the calling test goes on and
        // fails at its next step.
        ASSERT_TRUE(
            engine.StepUntil([this] { return manager->ConfirmationEndInstance() != nullptr; }, 600, Frame));
    }
};

TEST_F(GameplayAdsAtTheEnd, AnInterstitialFollowsYesOnlyWhenReadyAndPastTheDelay) {
    struct Case {
        const char* name;
        float fill;
        bool withinDelay;
        bool shows;
    };
    // Each of the two conditions is taken away once, so a missing card can be put down to that
    // condition alone.
    const Case cases[] = {
        {"ready and past the delay", 1, false, true},
        {"none ready", 0, false, false},
        {"ready but within the delay", 1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsManager::KillGameObject();
        Frames(1);
        StartAds(c.fill);
        if (c.fill > 0) {
            // Makes sure that an ad is ready, so that in the delay case only the pacing can hold
            // it back.
            ASSERT_TRUE(ads->Admob()->HasInterstitial());
        }
        if (c.withinDelay) ads->ExtendInterstitialTime();
        PlayToTheConfirmation();
        Shot("confirmation");
        ASSERT_TRUE(TapNamed(&manager->ConfirmationEndInstance()->gameObject(), "YesButton"));
        // Long enough for a card to open; in the two cases without one, it also makes its absence
        // meaningful.
        engine.Advance(1, Frame);
        HouseAdCard* card = engine.world().FindObjectOfType<HouseAdCard>();
        EXPECT_EQ(card != nullptr, c.shows);
        if (card) {
            EXPECT_EQ(card->kind, AdKind::Interstitial);
            EXPECT_FALSE(card->CanClose()) << "an interstitial counts down before it can be closed";
            Shot("interstitial-card");
            // The interstitial's countdown is set to 1 s and began when the card opened during the
            // wait above, so 1.2 s more takes it past the end.
            engine.Advance(1.2, Frame);
            ASSERT_TRUE(TapNamed(&card->gameObject(), "CloseButton"));
        }
    }
}

TEST_F(GameplayAdsAtTheEnd, TheMultiplierVideoMultipliesTheShownScoreOnlyWhenWatched) {
    for (bool watched : {false, true}) {
        SCOPED_TRACE(watched ? "watched" : "closed early");
        AdsManager::KillGameObject();
        Frames(1);
        StartAds();
        PlayToTheConfirmation();
        // Declining the offer to end differs from the test above: here it leads on to the
        // game-over screen, where the multiplier video is offered.
        ASSERT_TRUE(TapNamed(&manager->ConfirmationEndInstance()->gameObject(), "NoButton"));
        ASSERT_TRUE(engine.StepUntil([this] { return manager->GameOverInstance() != nullptr; }, 600, Frame));
        GameOverPopup* screen = manager->GameOverInstance();
        // Read before the video, as the base for the expected text.
        const int finalScore = screen->FinalScore();
        ASSERT_GT(finalScore, 0);
        engine.Advance(0.3, Frame); // the needle has entered a zone
        auto* needle = engine::ui::FindWidget<Niddle>(&screen->gameObject(), "Niddle");
        ASSERT_TRUE(needle && needle->No > 0);
        Shot("game-over");
        ASSERT_TRUE(TapNamed(&screen->gameObject(), "WatchVideoButton"));
        HouseAdCard* card = WaitForCard();
        ASSERT_NE(card, nullptr);
        CloseCard(card, watched);
        // With a final score of 120 and the needle's No at 3, a watched video must show 360 and
        // one closed early 120.
        const std::string expected = std::to_string(watched ? finalScore * needle->No : finalScore);
        EXPECT_EQ(screen->currentScoreText->text(), expected);
        EXPECT_EQ(PlayerDataManager::HighScore(), 100000) << "the stored scores are never multiplied";
        // Once the reward panel has gone, the rectangle ad shows between the scores and the buttons.
        EXPECT_EQ(ShownView(AdKind::Mrec), nullptr);
        engine.Advance(8, Frame);
        engine::GameObject* mrec = ShownView(AdKind::Mrec);
        ASSERT_NE(mrec, nullptr);
        if (watched) Shot("game-over-mrec");
        const engine::UiRect box = mrec->GetComponent<engine::RectTransform>()->ScreenRect();
        const engine::UiRect menu = screen->menuButton->GetComponent<engine::RectTransform>()->ScreenRect();
        // The ad's bottom edge must lie above the button's top edge; this window has room for a
        // real gap between them.
        EXPECT_GT(box.y, menu.y + menu.height) << "above the menu button";
        engine::Tweens::PlayAll();
        // Loading the scene again takes the game-over screen down, and its ad has to go with it.
        engine.scenes().LoadScene(GameplaySceneName);
        Frames(2);
        EXPECT_EQ(ShownView(AdKind::Mrec), nullptr) << "the rectangle goes with the screen";
    }
}

} // namespace
} // namespace tessara::testing

namespace tessara::testing {
namespace {

class GameplayAdsAtTheEndWide : public GameplayAdsAtTheEnd {
protected:
    GameplayAdsAtTheEndWide() : GameplayAdsAtTheEnd(DrawnConfig(1600, 900)) {}
};

TEST_F(GameplayAdsAtTheEndWide, TheRectangleLeavesTheScoresAndTheButtonsFreeInALandscapeWindow) {
    StartAds();
    PlayToTheConfirmation();
    ASSERT_TRUE(TapNamed(&manager->ConfirmationEndInstance()->gameObject(), "NoButton"));
    ASSERT_TRUE(engine.StepUntil([this] { return manager->GameOverInstance() != nullptr; }, 600, Frame));
    // No video is taken here, so the rectangle has to appear by itself after the screen opens.
    engine.Advance(8.5, Frame);
    GameOverPopup* screen = manager->GameOverInstance();
    engine::GameObject* mrec = ShownView(AdKind::Mrec);
    ASSERT_NE(mrec, nullptr);
    Shot("game-over-mrec-1600x900");
    const engine::UiRect box = mrec->GetComponent<engine::RectTransform>()->ScreenRect();
    const engine::UiRect menu = screen->menuButton->GetComponent<engine::RectTransform>()->ScreenRect();
    const engine::UiRect score =
        screen->currentScoreText->GetComponent<engine::RectTransform>()->ScreenRect();
    // The low window leaves little room, so unlike in portrait the edges may touch, with half a
    // pixel for rounding. The next check does the same for the ad's top edge and the bottom of the
    // score.
    EXPECT_GE(box.y, menu.y + menu.height - 0.5f) << "above the menu button";
    EXPECT_LE(box.y + box.height, score.y + 0.5f) << "below the score";
}

} // namespace
} // namespace tessara::testing
