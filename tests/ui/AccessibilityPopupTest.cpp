/*
 * Drives the accessibility popup through taps and keys, and checks each change in three places:
 * the getter, the stored setting and the widget. Each test goes in through the main menu and the
 * settings popup. The cases cover the on/off switches, the drag height that cycles through levels,
 * and the way back to the settings from both menu and game.
 */
#include "ui/FrontDoorFixture.h"

#include "persistence/AccessibilitySettings.h"

#include "engine/platform/LocalClock.h"

namespace tessara::testing {
namespace {

class AccessibilityPopupTest : public FrontDoorTest {
protected:
    void OpenFromMenu() {
        PlayerDataManager::SetGiftDate(engine.clock().Now());
        Load(MainMenuSceneName);
        ASSERT_TRUE(Tap("SettingsButton"));
        ASSERT_TRUE(Tap("AccessibilityButton"));
        ASSERT_TRUE(Shown("AccessibilityPopup"));
        EXPECT_FALSE(Shown("SettingsPopup"));
    }
    // A missing switch also reads as off, so only the check for on after a tap proves that the row
    // has one.
    bool SwitchShowsOn(const std::string& row) {
        auto* toggle = engine::ui::FindWidget<engine::Toggle>(Find(row), "Switch");
        return toggle && toggle->isOn();
    }
};

TEST_F(AccessibilityPopupTest, EachSwitchFlipsItsOwnSettingUnderItsOwnKey) {
    // Ties a row's button to its storage key and getter, so a switch wired to another row's
    // setting fails in the loop below.
    struct Row {
        const char* button;
        const char* key;
        bool (*get)();
    };
    const Row rows[] = {
        {"LeftHandedButton", AccessibilitySettings::LeftHandedKey, AccessibilitySettings::LeftHanded},
        {"TapToPlaceButton", AccessibilitySettings::TapToPlaceKey, AccessibilitySettings::TapToPlace},
        {"KeyboardPlayButton", AccessibilitySettings::KeyboardPlayKey, AccessibilitySettings::KeyboardPlay},
        {"LargeTextButton", AccessibilitySettings::LargeTextKey, AccessibilitySettings::LargeText},
        {"ReducedMotionButton", AccessibilitySettings::ReducedMotionKey,
         AccessibilitySettings::ReducedMotion},
        {"PatternsButton", AccessibilitySettings::PatternsKey, AccessibilitySettings::Patterns},
    };
    OpenFromMenu();
    int changes = 0;
    auto counting = AccessibilitySettings::Changed().Connect([&] { ++changes; });
    for (const Row& row : rows) {
        SCOPED_TRACE(row.button);
        // Relies on every setting being off at the start; the second tap at the end of each pass
        // restores that for the next row.
        EXPECT_FALSE(row.get());
        EXPECT_FALSE(SwitchShowsOn(row.button));
        ASSERT_TRUE(Tap(row.button));
        EXPECT_TRUE(row.get());
        EXPECT_TRUE(SwitchShowsOn(row.button));
        EXPECT_EQ(Settings().GetInt(row.key), 1);
        // Only this one is on.
        for (const Row& other : rows) {
            if (&other == &row) continue;
            EXPECT_FALSE(other.get()) << other.button;
        }
        ASSERT_TRUE(Tap(row.button));
        EXPECT_FALSE(row.get());
        // The fallback of -1 tells a stored 0 from a key that was never written: switching off
        // must save the value, not drop it.
        EXPECT_EQ(Settings().GetInt(row.key, -1), 0);
    }
    // Each row is tapped twice and every tap must signal exactly once, so six rows give 12
    // changes.
    EXPECT_EQ(changes, 2 * static_cast<int>(std::size(rows)));
}

TEST_F(AccessibilityPopupTest, DragHeightStepsThroughItsLevelsAndComesRound) {
    OpenFromMenu();
    auto value = [this] {
        return engine::ui::FindWidget<engine::Text>(Find("DragHeightButton"), "Value")->text();
    };
    EXPECT_EQ(value(), "NORMAL");
    // One full round from NORMAL (0): up to 1 and 2, then a wrap to the lowest level, -1, and back
    // to 0. The stored number is the level itself, not its position in the cycle.
    const std::pair<int, const char*> steps[] = {{1, "HIGH"}, {2, "HIGHER"}, {-1, "LOW"}, {0, "NORMAL"}};
    for (const auto& [level, shown] : steps) {
        ASSERT_TRUE(Tap("DragHeightButton"));
        EXPECT_EQ(AccessibilitySettings::DragHeight(), level);
        EXPECT_EQ(Settings().GetInt(AccessibilitySettings::DragHeightKey), level);
        EXPECT_EQ(value(), shown);
    }
    // A stored level out of range (an edited file) reads as the nearest level.
    Settings().SetInt(AccessibilitySettings::DragHeightKey, 40);
    EXPECT_EQ(AccessibilitySettings::DragHeight(), AccessibilitySettings::MaxDragHeight);
    // Text under a switch's key reads as off, even a word such as "yes".
    Settings().SetString(AccessibilitySettings::LargeTextKey, "yes");
    EXPECT_FALSE(AccessibilitySettings::LargeText());
}

// Covers both ways in and both ways out: the menu popup is closed by its button, the one opened
// from the pause screen by Escape. Either must uncover the settings popup rather than close
// everything.
TEST_F(AccessibilityPopupTest, ClosingGoesBackToTheSettingsInTheMenuAndInTheGame) {
    OpenFromMenu();
    ASSERT_TRUE(Tap("CloseButton"));
    EXPECT_FALSE(Shown("AccessibilityPopup"));
    EXPECT_TRUE(Shown("SettingsPopup"));

    Load(GameplaySceneName, 3);
    ASSERT_TRUE(Tap("PauseButton"));
    ASSERT_TRUE(Tap("AccessibilityButton"));
    ASSERT_TRUE(Tap("ReducedMotionButton"));
    EXPECT_TRUE(AccessibilitySettings::ReducedMotion());
    Key(engine::Key::Escape);
    EXPECT_FALSE(Shown("AccessibilityPopup"));
    EXPECT_TRUE(Shown("SettingsPopup"));
}

} // namespace
} // namespace tessara::testing
