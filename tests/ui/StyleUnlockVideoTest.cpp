// From the splash to the Deep Sea Cathedral: the splash starts the ad networks, and the style picker's
// watch-video button then plays a house rewarded video; only one watched to the end unlocks the style.

#include "ui/FrontDoorFixture.h"

#include "monetisation/AdsManager.h"
#include "scenes/SplashScene.h"
#include "services/HouseAdCard.h"
#include "services/HouseAdSettings.h"
#include "ui/StyleChangePopup.h"
#include "ui/StyleEntry.h"

#include "engine/platform/LocalClock.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"

namespace tessara::testing {
namespace {

// Plays the whole path with AdsManager and the house ad card instead of a function supplied by the
// test. The scene load brings up the ads, the test waits until a rewarded video is ready, opens
// the picker from the menu and taps the row's watch button. It then closes the card twice, first
// early and then after the full running time, and compares the stored unlock and the row's select
// button with the expected result.
class StyleUnlockVideoTest : public FrontDoorTest {
protected:
    // The video hook is static and would otherwise carry over into the next test.
    void TearDown() override { StyleChangePopup::SetRewardedVideo(nullptr); }

    StyleEntry* Row(const std::string& id) {
        for (StyleEntry* entry : engine.world().FindObjectsOfType<StyleEntry>())
            if (entry->style && entry->style->ID() == id) return entry;
        return nullptr;
    }
    bool TapWatchVideo() {
        StyleEntry* row = Row("deepseacathedral");
        if (!row) return false;
        engine::ui::FindWidget<engine::ScrollList>("StyleList")
            ->ScrollIntoView(*row->gameObject().GetComponent<engine::RectTransform>());
        // One frame after scrolling, so that the button's position is read from the moved list.
        Frames(1);
        engine::GameObject* button = engine::ui::FindObject(&row->gameObject(), "WatchVideoButton", false);
        if (!button) return false;
        TapAt(engine::ui::ScreenCenter(*button));
        return true;
    }
    HouseAdCard* WaitForCard() {
        // Gives the card up to 120 steps to appear; the outcome is not checked here, so the caller
        // gets null if none came.
        engine.StepUntil([this] { return engine.world().FindObjectOfType<HouseAdCard>() != nullptr; }, 120,
                         Frame);
        return engine.world().FindObjectOfType<HouseAdCard>();
    }
};

TEST_F(StyleUnlockVideoTest, TheSplashStartsTheNetworksAndAWatchedVideoUnlocksDeepSeaCathedral) {
    // These values and the house ad settings are put in place before the splash loads, because the
    // ad start-up begins there.
    Settings().SetInt("PrivacyPolicy", 1);
    engine.platform().SetInternetReachable(true);
    engine.platform().SetSystemMemoryMB(1024);
    HouseAdSettings& house = HouseAdSettings::Current();
    house.loadDelaySeconds = 0.2f;
    house.pingMs = 300;
    // The close button is pressed before or after these 2 seconds, which decides whether the video
    // counts as watched.
    house.rewardedSeconds = 2;
    PlayerDataManager::SetGiftDate(engine.clock().Now());
    Load(SplashSceneName);
    AdsManager* ads = AdsManager::ExistingInstance();
    ASSERT_NE(ads, nullptr) << "the splash starts the ad networks";
    ASSERT_TRUE(engine.StepUntil([&] { return ads->StartUpDone() && ads->HasRewarded(); }, 60 * 20, Frame));
    ASSERT_TRUE(engine.StepUntil([this] { return Scene() == MainMenuSceneName; }, 60 * 10, Frame));
    Frames(10);
    // Taps again on each step until the popup shows, so the test does not depend on the exact
    // frame at which the menu starts to take input. The check comes before the tap, so an open
    // picker is not tapped.
    ASSERT_TRUE(engine.StepUntil(
        [this] {
            if (Shown("Popup.StyleSelect")) return true;
            Tap("StyleChangeButton");
            return false;
        },
        600, Frame));

    // The early close has to come first: after an unlock the row offers its select button, and
    // there would be no video left to refuse.
    for (bool watched : {false, true}) {
        SCOPED_TRACE(watched ? "watched" : "closed early");
        // Each pass waits for a ready video, as the one before may have been used up.
        ASSERT_TRUE(engine.StepUntil([&] { return ads->HasRewarded(); }, 120, Frame));
        ASSERT_TRUE(TapWatchVideo());
        HouseAdCard* card = WaitForCard();
        ASSERT_NE(card, nullptr);
        // 2.2 seconds run past the 2 seconds set above; without this step the card is closed
        // early.
        if (watched) engine.Advance(2.2, Frame);
        engine::GameObject* close = engine::ui::FindObject(&card->gameObject(), "CloseButton", false);
        ASSERT_NE(close, nullptr);
        TapAt(engine::ui::ScreenCenter(*close));
        Frames(3);
        EXPECT_EQ(PlayerDataManager::IsStyleUnlocked("deepseacathedral"), watched);
        StyleEntry* row = Row("deepseacathedral");
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(engine::ui::FindObject(&row->gameObject(), "SelectButton", false) != nullptr, watched);
    }
}

} // namespace
} // namespace tessara::testing
