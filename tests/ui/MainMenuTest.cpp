/*
 * Drives the real main menu through the pointer and checks which groups and popups it shows for a
 * given stored state. That state (settings, player data, energy, the clock) is normally written
 * before the menu loads, and the outcome is read from the shown objects and from the stored
 * values. A test may open the menu several times; the scene is then loaded again over whatever the
 * last visit left behind. Popups hide the menu's "UiGroup", so its return is the sign that the
 * last one has closed.
 */
#include "ui/FrontDoorFixture.h"

#include "scenes/SplashScene.h"
#include "ui/AcceleratorReminderPopup.h"
#include "ui/CanvasManager.h"
#include "ui/MainMenuUI.h"
#include "ui/ShopPopup.h"
#include "ui/TopBarManager.h"

#include "core/AcceleratorManager.h"
#include "persistence/GameStateRecords.h"
#include "persistence/GameStateSaver.h"

#include "engine/platform/LocalClock.h"
#include "engine/scene/World.h"

namespace tessara::testing {
namespace {

class MainMenuTest : public FrontDoorTest {
protected:
    // Opens the menu with today's gift already taken (unless a test wants the gift).
    void OpenMenu(bool giftTaken = true) {
        // Without this the daily reward window would open with the menu and get in the way of the
        // taps.
        if (giftTaken) PlayerDataManager::SetGiftDate(engine.clock().Now());
        Load(MainMenuSceneName);
    }
    engine::Toggle* Accelerator() { return engine::ui::FindWidget<engine::Toggle>("AcceleratorToggle"); }
    // Stores a default game state in which nothing but the gameOver flag is chosen, as that flag
    // decides whether the menu offers to continue.
    void StoreGame(bool over) {
        SavedGame::GameState state;
        state.gameOver = over;
        Settings().SetString(GameStateSaver::gameStateKey, SavedGame::ToJsonText(state));
    }
    // Counts hidden shops too, because one waiting in the queue exists but is not active. A closed
    // shop can still be found until it is really destroyed, so those pending are left out.
    int Count(const std::string& name) {
        int n = 0;
        for (ShopPopup* shop : engine.world().FindObjectsOfType<ShopPopup>(true))
            if (shop->gameObject().name == name && !shop->gameObject().IsDestroyPending()) ++n;
        return n;
    }
};

TEST_F(MainMenuTest, TheContinueGroupShowsOnlyForAStoredGameThatIsNotOver) {
    PlayerDataManager::OverrideHighscore(5000, false);
    struct Case {
        const char* stored; // "", "running", "over", "garbage"
        bool continueShown, acceleratorShown;
    };
    const Case cases[] = {
        {"", false, true}, {"running", true, false}, {"over", false, true}, {"garbage", false, true}};
    for (const Case& c : cases) {
        const std::string stored = c.stored;
        // Clears what the case before it stored; the "" case relies on this, as it writes nothing
        // itself.
        Settings().DeleteKey(GameStateSaver::gameStateKey);
        if (stored == "running") StoreGame(false);
        if (stored == "over") StoreGame(true);
        // JSON cut off in the middle cannot be parsed, and the menu must treat it like no stored
        // game instead of failing.
        if (stored == "garbage") Settings().SetString(GameStateSaver::gameStateKey, "{\"board\":");
        OpenMenu();
        EXPECT_EQ(Shown("ContinuePlayGroup"), c.continueShown) << c.stored;
        EXPECT_EQ(Shown("AcceleratorGroup"), c.acceleratorShown) << c.stored;
    }
}

TEST_F(MainMenuTest, NewGameDropsTheStoredGameAndEntersAGame) {
    StoreGame(false);
    OpenMenu();
    ASSERT_TRUE(Tap("NewGameButton"));
    Frames(2);
    EXPECT_EQ(Scene(), GameplaySceneName);
    // The new game's snapshot (written when the scene is left) starts from scratch.
    EXPECT_TRUE(Settings().GetString(GameStateSaver::gameStateKey).empty());
}

TEST_F(MainMenuTest, TheAcceleratorWithoutEnergyOpensTheShopAndStaysOff) {
    PlayerDataManager::OverrideHighscore(5000, false);
    HardCurrencyManager::SetAmount(0);
    OpenMenu();
    ASSERT_TRUE(Tap("AcceleratorToggle"));
    EXPECT_TRUE(Shown("ShopPopup"));
    // The widget and the flag behind it are checked separately: the tap flips the toggle, so both
    // have to end up off when there is no energy to pay with.
    EXPECT_FALSE(Accelerator()->isOn());
    EXPECT_FALSE(AcceleratorManager::UseAccelerator());
    ASSERT_TRUE(Tap("CloseButton"));
    EXPECT_FALSE(Shown("ShopPopup"));
    EXPECT_TRUE(Shown("UiGroup"));
}

TEST_F(MainMenuTest, TheAcceleratorExplanationDecidesTheToggle) {
    PlayerDataManager::OverrideHighscore(5000, false);
    HardCurrencyManager::SetAmount(3);
    OpenMenu();
    // Cancel: off, and the explanation comes again next time.
    ASSERT_TRUE(Tap("AcceleratorToggle"));
    ASSERT_TRUE(Shown("Popup.ExplainAccelerator"));
    EXPECT_FALSE(Shown("UiGroup"));
    ASSERT_TRUE(Tap("CancelButton"));
    EXPECT_FALSE(Accelerator()->isOn());
    EXPECT_TRUE(Shown("UiGroup"));
    // Don't remind me + OK: on, the fast-play caption shows.
    ASSERT_TRUE(Tap("AcceleratorToggle"));
    ASSERT_TRUE(Tap("DontRemindMeToggle"));
    ASSERT_TRUE(Tap("OkButton"));
    EXPECT_TRUE(Accelerator()->isOn());
    EXPECT_TRUE(AcceleratorManager::UseAccelerator());
    EXPECT_TRUE(Shown("IconFastPlay"));
    EXPECT_FALSE(Shown("IconPlay"));
    EXPECT_TRUE(AcceleratorReminderPopup::DontRemindMe());
    // Off and on again: no explanation any more.
    ASSERT_TRUE(Tap("AcceleratorToggle"));
    EXPECT_FALSE(Accelerator()->isOn());
    ASSERT_TRUE(Tap("AcceleratorToggle"));
    EXPECT_FALSE(Shown("Popup.ExplainAccelerator"));
    EXPECT_TRUE(Accelerator()->isOn());
    // SetUp makes no call on AcceleratorManager, so the flag is put back here to keep it from
    // reaching the next test.
    AcceleratorManager::SetUseAcceleratorFlag(false);
}

TEST_F(MainMenuTest, TwoShopOpeningsShowOneAfterTheOther) {
    OpenMenu();
    auto* top = engine.world().FindObjectOfType<TopBarManager>();
    auto* host = engine.world().FindObjectOfType<CanvasManager>();
    ASSERT_TRUE(Tap("OpenShopButton"));
    // Asks the top bar directly for a second shop while the first is still up. Both then exist,
    // but one is shown and one is queued, hence a count of 2 against a queue of 1.
    top->OpenShop();
    Frames(1);
    EXPECT_EQ(Count("ShopPopup"), 2);
    EXPECT_EQ(host->queuedCount(), 1);
    ASSERT_TRUE(Tap("CloseButton"));
    EXPECT_EQ(Count("ShopPopup"), 1);
    EXPECT_TRUE(Shown("ShopPopup"));
    // The menu stays hidden between the two shops; it comes back when the queue has run empty.
    EXPECT_FALSE(Shown("UiGroup"));
    ASSERT_TRUE(Tap("CloseButton"));
    EXPECT_EQ(Count("ShopPopup"), 0);
    EXPECT_TRUE(Shown("UiGroup"));
}

TEST_F(MainMenuTest, TheDailyGiftIsPaidOncePerDayThroughTheMenu) {
    engine::DateTime day = *engine::DateTime::Make(2026, 3, 10, 9, 0, 0);
    // The lambda holds day by reference, so assigning a new value to day further down moves the
    // engine's clock to the next morning.
    engine.clock().SetOverride([&day] { return day; });
    HardCurrencyManager::SetAmount(2);
    OpenMenu(false);
    ASSERT_TRUE(Shown("Popup.DailyReward"));
    ASSERT_TRUE(Tap("OkButton"));
    EXPECT_EQ(HardCurrencyManager::Amount(), 3);
    EXPECT_EQ(engine::ui::FindWidget<engine::Text>("EnergyText")->text(), "3");
    EXPECT_FALSE(Shown("Popup.DailyReward"));
    EXPECT_TRUE(Shown("UiGroup"));
    // The same day again: no gift.
    OpenMenu(false);
    EXPECT_FALSE(Shown("Popup.DailyReward"));
    EXPECT_EQ(HardCurrencyManager::Amount(), 3);
    // The next day: the window opens; closing it and leaving the menu still pays once.
    day = *engine::DateTime::Make(2026, 3, 11, 10, 0, 0);
    OpenMenu(false);
    ASSERT_TRUE(Shown("Popup.DailyReward"));
    ASSERT_TRUE(Tap("CloseButton"));
    // Closing the window does not pay by itself, so the amount is still 3. The gift is paid when
    // the menu is left for the splash scene, which makes it 4.
    EXPECT_EQ(HardCurrencyManager::Amount(), 3);
    Load(SplashSceneName);
    EXPECT_EQ(HardCurrencyManager::Amount(), 4);
}

TEST_F(MainMenuTest, FromTheMenuTheSettingsHaveNoRestartOrQuit) {
    OpenMenu();
    ASSERT_TRUE(Tap("SettingsButton"));
    EXPECT_TRUE(Shown("SettingsPopup"));
    EXPECT_FALSE(Shown("UiGroup"));
    EXPECT_FALSE(Shown("RestartButton"));
    EXPECT_FALSE(Shown("QuitButton"));
    ASSERT_TRUE(Tap("CloseButton"));
    EXPECT_FALSE(Shown("SettingsPopup"));
    EXPECT_TRUE(Shown("UiGroup"));
}

TEST_F(MainMenuTest, AfterAGameOverTheMenuOpensTheStarterPackAndStylePopupsByTurns) {
    // Set once for both visits: opening the menu does not clear it, so the popups keep coming
    // until it is set to 0 below.
    Settings().SetInt(MainMenuUI::okPressKey, 1);
    OpenMenu();
    EXPECT_TRUE(Shown("Popup.StyleSelect"));
    // The stored number says whose turn is next. With nothing stored the style popup opens and
    // leaves 1; with 1 the starter pack opens and leaves 0.
    EXPECT_EQ(Settings().GetInt(MainMenuUI::screenNoKey), 1);
    OpenMenu();
    EXPECT_TRUE(Shown("Popup.StarterPack"));
    EXPECT_EQ(Settings().GetInt(MainMenuUI::screenNoKey), 0);
    Settings().SetInt(MainMenuUI::okPressKey, 0);
    OpenMenu();
    EXPECT_FALSE(Shown("Popup.StyleSelect"));
    EXPECT_FALSE(Shown("Popup.StarterPack"));
}

TEST_F(MainMenuTest, TheStarterPackButtonShowsWhileTheOfferRuns) {
    OpenMenu();
    EXPECT_FALSE(Shown("StarterPackButton"));
    PlayerDataManager::SetAcceleratorUsed();
    // The button appears within a frame of the accelerator's first use, without the menu being
    // loaded again.
    Frames(1);
    ASSERT_TRUE(Tap("StarterPackButton"));
    ASSERT_TRUE(Shown("Popup.StarterPack"));
    const std::string left = engine::ui::FindWidget<engine::Text>("StarterPackTimer")->text();
    // The offer runs for 72 hours and a few frames have passed, so the timer reads 71:59 and some
    // seconds, or still the full time. The seconds are left open because they depend on how many
    // frames the taps took.
    EXPECT_TRUE(left.starts_with("71:59:") || left == "72:00:00") << left;
}

} // namespace
} // namespace tessara::testing
