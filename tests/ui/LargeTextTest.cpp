// Large text on the real screens in the longest languages: switched on through the accessibility
// popup, every label grows, and no label that fits its rectangle at its own size spills out of it at
// the larger one (the others, drawn past their rectangle by design, get no larger than before).

#include "ui/FrontDoorFixture.h"

#include "engine/ui/FakeBackend.h"
#include "persistence/AccessibilitySettings.h"
#include "ui/GameOverPopup.h"
#include "ui/ShopPopup.h"
#include "ui/StyleChangePopup.h"

#include "engine/platform/LocalClock.h"
#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FontLibrary.h"

#include <map>

namespace tessara::testing {
namespace {

class LargeTextTest : public FrontDoorTest {
protected:
    // Draws the shown screen at the plain scale and at the large one and compares every label.
    void CheckShownScreen(const std::string& screen) {
        SCOPED_TRACE(screen);
        engine::EventSystem& events = *engine::EventSystem::Current();
        uitest::FakeBackend backend(1080, 1920);
        const float scale = events.textScale;
        events.textScale = 1;
        events.DrawAll(backend);
        std::map<const engine::Text*, engine::Vec2> plain;
        for (engine::Text* text : engine.world().FindObjectsOfType<engine::Text>())
            plain[text] = text->renderedSize();
        events.textScale = scale;
        events.DrawAll(backend);
        for (engine::Text* text : engine.world().FindObjectsOfType<engine::Text>()) {
            auto found = plain.find(text);
            if (found == plain.end() || text->text().empty()) continue;
            const engine::Vec2 before = found->second, after = text->renderedSize();
            const engine::Vec2 box = text->rectTransform().size();
            const std::string name = text->gameObject().name + " \"" + text->text() + "\"";
            ++checked;
            grown += after.y > before.y * 1.2f;
            if (box.x > 0 && before.x <= box.x + 1)
                EXPECT_LE(after.x, box.x + 1) << name << " wider than its box";
            else
                EXPECT_LE(after.x, before.x + 1) << name;
            if (box.y > 0 && before.y <= box.y + 1)
                EXPECT_LE(after.y, box.y + 1) << name << " taller than its box";
            else
                EXPECT_LE(after.y, before.y + 1) << name;
        }
    }
    int checked = 0, grown = 0;
};

TEST_F(LargeTextTest, EveryScreenFitsItsLabelsInGermanAndRussian) {
    if (!engine::FontLibrary().Available(true)) GTEST_SKIP() << "DejaVu Sans is not installed";
    PlayerDataManager::SetGiftDate(engine.clock().Now());
    Load(MainMenuSceneName);
    ASSERT_TRUE(Tap("SettingsButton"));
    ASSERT_TRUE(Tap("AccessibilityButton"));
    ASSERT_TRUE(Tap("LargeTextButton"));
    ASSERT_TRUE(AccessibilitySettings::LargeText());
    EXPECT_FLOAT_EQ(engine::EventSystem::Current()->textScale, AccessibilitySettings::LargeTextScale);
    ASSERT_TRUE(Tap("CloseButton"));
    ASSERT_TRUE(Tap("CloseButton"));

    for (SystemLanguage language : {SystemLanguage::German, SystemLanguage::Russian}) {
        LocalizationManager::Instance()->SetLanguage(language, false);
        Load(MainMenuSceneName);
        CheckShownScreen("menu");
        ASSERT_TRUE(Tap("SettingsButton"));
        CheckShownScreen("settings");
        ASSERT_TRUE(Tap("AccessibilityButton"));
        CheckShownScreen("accessibility");
        for (const char* path : {GameOverPopup::Path, ShopPopup::Path, StyleChangePopup::Path}) {
            Load(MainMenuSceneName);
            engine::GameObject* popup = engine.resources().Instantiate(path, &Find("Canvas")->transform());
            ASSERT_NE(popup, nullptr) << path;
            Frames(2);
            CheckShownScreen(path);
        }
        Load(GameplaySceneName, 3);
        CheckShownScreen("game");
        ASSERT_TRUE(Tap("PauseButton"));
        CheckShownScreen("settings in the game");
    }
    EXPECT_GT(checked, 100);
    EXPECT_GT(grown, checked / 3) << "most labels have room to grow";

    // Off again, the plain size.
    AccessibilitySettings::SetLargeText(false);
    EXPECT_FLOAT_EQ(engine::EventSystem::Current()->textScale, 1);
}

} // namespace
} // namespace tessara::testing
