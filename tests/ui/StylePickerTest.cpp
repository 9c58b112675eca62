// The style picker opened from the real main menu and used through the pointer.

#include "ui/FrontDoorFixture.h"

#include "progression/Style.h"
#include "progression/StyleData.h"
#include "ui/StyleChangePopup.h"
#include "ui/StyleEntry.h"
#include "ui/StyleNotificationBar.h"

#include "engine/platform/LocalClock.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Toast.h"

#include <functional>
#include <string>

namespace tessara::testing {
namespace {

// Finds a row by its style's id, taps its controls at their screen positions, then compares what
// the row shows with the selection in StyleManager and the values stored by PlayerDataManager.
// OpenPicker has to run before the row helpers, because they search the live world for the
// entries. The tests with a video install their own function through SetRewardedVideo; it keeps
// the callback it is given, so the test decides when the video ends and with which result.
class StylePickerTest : public FrontDoorTest {
protected:
    // The hook is static while the functions installed by the tests capture local variables by
    // reference, so it must be taken out before another test could call it.
    void TearDown() override { StyleChangePopup::SetRewardedVideo(nullptr); }

    // ASSERT_TRUE returns from the function it stands in, so a failure here ends this helper and
    // is recorded, but the calling test continues.
    void OpenPicker() {
        PlayerDataManager::SetGiftDate(engine.clock().Now());
        Load(MainMenuSceneName);
        ASSERT_TRUE(Tap("StyleChangeButton"));
        ASSERT_TRUE(Shown("Popup.StyleSelect"));
    }
    // Searches anew on each call and returns null when no entry has the id; entries without a
    // style are passed over.
    StyleEntry* Row(const std::string& id) {
        for (StyleEntry* entry : engine.world().FindObjectsOfType<StyleEntry>())
            if (entry->style && entry->style->ID() == id) return entry;
        return nullptr;
    }
    // A missing row gives false as well, so the tests pair an expected false with an expected true
    // for the same row.
    bool RowShows(const std::string& id, const std::string& part) {
        StyleEntry* row = Row(id);
        return row && engine::ui::FindObject(&row->gameObject(), part, false);
    }
    // Needs an existing row with a Description text, as neither lookup is checked for null.
    std::string RowText(const std::string& id) {
        return engine::ui::FindWidget<engine::Text>(&Row(id)->gameObject(), "Description")->text();
    }
    // Scrolls the row into view and taps its control.
    bool TapInRow(const std::string& id, const std::string& part) {
        StyleEntry* row = Row(id);
        if (!row) return false;
        auto* list = engine::ui::FindWidget<engine::ScrollList>("StyleList");
        list->ScrollIntoView(*row->gameObject().GetComponent<engine::RectTransform>());
        // The frame comes between scrolling and measuring, so that the tap position is taken from
        // the list as scrolled.
        Frames(1);
        engine::GameObject* control = engine::ui::FindObject(&row->gameObject(), part, false);
        if (!control) return false;
        TapAt(engine::ui::ScreenCenter(*control));
        // True means that the tap was sent, not that the control reacted to it.
        return true;
    }
};

TEST_F(StylePickerTest, EveryStyleHasARowShowingWhetherItIsLockedAndOpeningClearsTheNewCount) {
    // Unlocked before the picker opens, so that there is a count of 1 for the opening to clear.
    PlayerDataManager::UnlockStyle("forest");
    ASSERT_EQ(StyleManager::NewStyleCount(), 1);
    OpenPicker();
    EXPECT_EQ(StyleManager::NewStyleCount(), 0);
    EXPECT_EQ(engine.world().FindObjectsOfType<StyleEntry>().size(), StyleManager::AvailableStyles().size());

    EXPECT_TRUE(RowShows("sunrise", "SelectedIcon"));
    EXPECT_FALSE(RowShows("sunrise", "SelectButton"));
    // Earned: selectable, with its own description.
    EXPECT_TRUE(RowShows("forest", "SelectButton"));
    EXPECT_EQ(RowText("forest"), "Moss, bark and sunlight through the leaves.");
    // Locked: how to unlock it, and no way to select it.
    EXPECT_FALSE(RowShows("neonnight", "SelectButton"));
    EXPECT_TRUE(RowShows("neonnight", "LockedMark"));
    EXPECT_EQ(RowText("neonnight"), "Score 5,000 points in one game.");
    EXPECT_TRUE(RowShows("deepseacathedral", "WatchVideoButton"));
    EXPECT_FALSE(RowShows("deepseacathedral", "LockedMark"));
    // Every row shows the pictures drawn from its style's colours.
    for (StyleEntry* entry : engine.world().FindObjectsOfType<StyleEntry>()) {
        EXPECT_TRUE(entry->styleIcon.Get()->sprite) << entry->style->ID();
        EXPECT_TRUE(entry->background.Get()->sprite) << entry->style->ID();
    }
}

TEST_F(StylePickerTest, SelectingMovesTheMarkAtOnceAndTheChoiceIsKeptOnlyWhenThePickerCloses) {
    OpenPicker();
    ASSERT_TRUE(TapInRow("ocean", "SelectButton"));
    EXPECT_EQ(StyleManager::SelectedStyle()->ID(), "ocean");
    EXPECT_TRUE(RowShows("ocean", "SelectedIcon"));
    EXPECT_FALSE(RowShows("ocean", "SelectButton"));
    EXPECT_FALSE(RowShows("sunrise", "SelectedIcon"));
    EXPECT_TRUE(RowShows("sunrise", "SelectButton"));
    // The tap has changed only StyleManager's selection; the stored id follows when the picker
    // closes below.
    EXPECT_EQ(PlayerDataManager::SelectedStyleId(), "");

    ASSERT_TRUE(Tap("CloseButton"));
    EXPECT_FALSE(Shown("Popup.StyleSelect"));
    EXPECT_TRUE(Shown("UiGroup"));
    EXPECT_EQ(PlayerDataManager::SelectedStyleId(), "ocean");
}

TEST_F(StylePickerTest, WithoutAVideoThePlayerIsToldSoAndTheStyleStaysLocked) {
    OpenPicker();
    ASSERT_TRUE(TapInRow("deepseacathedral", "WatchVideoButton"));
    // No rewarded video is installed in this test, so the tap is answered with a toast.
    ASSERT_TRUE(engine::Toast::Current());
    EXPECT_EQ(engine::Toast::Current()->message(),
              "No video is available right now. Please try again later.");
    EXPECT_FALSE(PlayerDataManager::IsStyleUnlocked("deepseacathedral"));
    EXPECT_TRUE(RowShows("deepseacathedral", "WatchVideoButton"));
}

TEST_F(StylePickerTest, AWatchedVideoUnlocksDeepSeaCathedralWithoutABanner) {
    std::string placement;
    std::function<void(bool)> answer;
    // Keeps the callback without calling it: the video counts as still running until the test
    // calls answer.
    StyleChangePopup::SetRewardedVideo([&](const std::string& where, std::function<void(bool)> done) {
        placement = where;
        answer = std::move(done);
    });
    OpenPicker();
    ASSERT_TRUE(TapInRow("deepseacathedral", "WatchVideoButton"));
    EXPECT_EQ(placement, "unlock");
    // A video that was not finished must leave the watch button usable, since the next step taps
    // it again and receives a new callback in answer.
    answer(false);
    EXPECT_FALSE(PlayerDataManager::IsStyleUnlocked("deepseacathedral"));

    ASSERT_TRUE(TapInRow("deepseacathedral", "WatchVideoButton"));
    answer(true);
    EXPECT_TRUE(PlayerDataManager::IsStyleUnlocked("deepseacathedral"));
    EXPECT_FALSE(RowShows("deepseacathedral", "WatchVideoButton"));
    EXPECT_TRUE(RowShows("deepseacathedral", "SelectButton"));
    EXPECT_EQ(RowText("deepseacathedral"), "“Far below, the quiet water keeps its own cathedral.”");
    // Gives a banner time to slide in before its position is compared with the hidden one.
    Seconds(1);
    EXPECT_FLOAT_EQ(StyleNotificationBar::Instance()->_rectTransform.Get()->anchoredPosition.y,
                    StyleNotificationBar::hiddenY);

    ASSERT_TRUE(TapInRow("deepseacathedral", "SelectButton"));
    EXPECT_EQ(StyleManager::SelectedStyle()->ID(), "deepseacathedral");
}

TEST_F(StylePickerTest, AVideoThatEndsAfterThePickerClosedStillUnlocks) {
    std::function<void(bool)> answer;
    StyleChangePopup::SetRewardedVideo(
        [&](const std::string&, std::function<void(bool)> done) { answer = std::move(done); });
    OpenPicker();
    ASSERT_TRUE(TapInRow("deepseacathedral", "WatchVideoButton"));
    ASSERT_TRUE(Tap("CloseButton"));
    // Lets the closing finish, so that the answer arrives when the picker is gone; the unlock must
    // not depend on the popup or its row.
    Frames(2);
    answer(true);
    EXPECT_TRUE(PlayerDataManager::IsStyleUnlocked("deepseacathedral"));
}

} // namespace
} // namespace tessara::testing
