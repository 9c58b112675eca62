// The achievements screen of the local service, opened from the main menu through the pointer, and
// achievement progress kept across a restart of the game.

#include "ui/FrontDoorFixture.h"

#include "progression/AchievementsManager.h"
#include "progression/GPGSIds.h"
#include "ui/AchievementsPopup.h"

#include "engine/PlatformTempFolder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"

#include "infra/EventAggregator.h"
#include "infra/Messages.h"

#include "engine/platform/LocalClock.h"

#include <memory>

namespace tessara::testing {
namespace {

// Adds lookups for one achievement's row and the labels inside it, so the tests can name a row by
// achievement id.
class AchievementsScreenTest : public FrontDoorTest {
protected:
    static std::string Row(const char* id) { return std::string("Achievement.") + id; }
    // A missing label gives an empty string, so the comparison fails with a readable message
    // instead of dereferencing null.
    std::string TextUnder(const std::string& row, const char* label) {
        engine::Text* text = engine::ui::FindWidget<engine::Text>(Find(row), label, false);
        return text ? text->text() : "";
    }
};

TEST_F(AchievementsScreenTest, TheMenuButtonOpensTheListWithProgressAndUnlockedStateAndCloses) {
    // Progress is stored as a percentage under a prefix plus the achievement id. It is written
    // before the menu loads, so the screen shows it as progress from an earlier session.
    Settings().SetFloat("LocalAchievements-" + std::string(GPGSIds::achievement_lift_off), 100);
    Settings().SetFloat("LocalAchievements-" + std::string(GPGSIds::achievement_neurons_firing), 100.0f / 3);
    PlayerDataManager::SetGiftDate(engine.clock().Now());
    Load(MainMenuSceneName);

    ASSERT_TRUE(Tap("AchievementsButton"));
    ASSERT_TRUE(Shown("AchievementsPopup"));
    EXPECT_FALSE(Shown("UiGroup")) << "the menu hides while the screen is open";
    // Only the achievement at 100 counts as unlocked; the one at a third doesn't add to the
    // summary.
    EXPECT_EQ(engine::ui::FindWidget<engine::Text>("Summary")->text(), "1 of 28 unlocked");

    EXPECT_EQ(TextUnder(Row(GPGSIds::achievement_lift_off), "Name"), "Lift Off");
    EXPECT_EQ(TextUnder(Row(GPGSIds::achievement_lift_off), "Unlocked"), "UNLOCKED");
    // The stored 33.33 is shown as a whole percent.
    EXPECT_EQ(TextUnder(Row(GPGSIds::achievement_neurons_firing), "Percent"), "33%");
    EXPECT_EQ(TextUnder(Row(GPGSIds::achievement_neurons_firing), "Description"),
              "Beat your high score 3 times.");
    // Nothing was stored for this one, so a missing value must show as 0%.
    EXPECT_EQ(TextUnder(Row(GPGSIds::achievement_marathon), "Percent"), "0%");

    // The list is longer than its viewport; scrolled to its end, the last row lies inside it.
    auto* list = engine::ui::FindWidget<engine::ScrollList>("AchievementsList");
    ASSERT_GT(list->maxScrollOffset(), 0);
    auto* last = Find(Row(GPGSIds::achievement_welcome_to_the_dojo))->GetComponent<engine::RectTransform>();
    const engine::UiRect viewport = list->gameObject().GetComponent<engine::RectTransform>()->ScreenRect();
    // Screen y grows upwards, so a smaller yMin means the last row starts out below the viewport's
    // lower edge. Without this check the scrolling below could pass on a list that never moved.
    EXPECT_LT(last->ScreenRect().yMin(), viewport.yMin());
    list->SetScrollOffset(list->maxScrollOffset());
    // A frame has to run before the row's rectangle is read again. viewport is a copy taken before
    // the scroll, while last is a pointer that gives the current position.
    Frames(1);
    // Half a unit of slack on both edges absorbs rounding in the layout.
    EXPECT_GE(last->ScreenRect().yMin(), viewport.yMin() - 0.5f);
    EXPECT_LE(last->ScreenRect().yMax(), viewport.yMax() + 0.5f);

    ASSERT_TRUE(Tap("CloseButton"));
    EXPECT_FALSE(Shown("AchievementsPopup"));
    EXPECT_TRUE(Shown("UiGroup"));

    // From the keyboard: Escape closes the screen as well.
    ASSERT_TRUE(Tap("AchievementsButton"));
    Key(engine::Key::Escape);
    EXPECT_FALSE(Shown("AchievementsPopup"));
    EXPECT_TRUE(Shown("UiGroup"));
}

// The language is set once before the scene loads and once while the screen is open, so both the
// first fill and the refresh of an open list are covered. The refresh is given one frame.
TEST_F(AchievementsScreenTest, TheScreenSpeaksThePlayersLanguage) {
    LocalizationManager::Instance()->SetLanguage(SystemLanguage::German, false);
    PlayerDataManager::SetGiftDate(engine.clock().Now());
    Load(MainMenuSceneName);
    ASSERT_TRUE(Tap("AchievementsButton"));
    EXPECT_EQ(engine::ui::FindWidget<engine::Text>("Summary")->text(), "0 von 28 erreicht");
    EXPECT_EQ(TextUnder(Row(GPGSIds::achievement_lift_off), "Description"),
              "Erreiche 1.000 Punkte in einem Spiel.");
    LocalizationManager::Instance()->SetLanguage(SystemLanguage::Russian, false);
    Frames(1);
    EXPECT_EQ(engine::ui::FindWidget<engine::Text>("Summary")->text(), "Получено 0 из 28");
}

// Two runs of the game on one data folder: what the first earned, the second reads back from the
// local service and goes on from.
TEST(AchievementsRestart, ProgressIsKeptAcrossARestartThroughTheLocalService) {
    engine::testing::TempFolder folder;
    // One call is one run of the game: the engine is built on the shared folder, play acts on it,
    // a frame passes, and the engine is destroyed on return. Only what reached the folder can
    // carry over, so pointers from the manager must not outlive the call.
    auto run = [&folder](const std::function<void(AchievementsManager&)>& play) {
        engine::EngineConfig config;
        config.dataDir = folder.path().string();
        config.assetsDir = TESSARA_SOURCE_ASSETS;
        engine::Engine engine(config);
        AchievementsManager* manager = AchievementsManager::Instance();
        ASSERT_TRUE(manager);
        play(*manager);
        engine.Step(1.0f / 60);
    };
    // One high score completes the first achievement and brings the three-step one to a third.
    run([](AchievementsManager&) { Events::EventAggregator::Publish(Events::NewHighscoreMessage{}); });
    run([](AchievementsManager& manager) {
        BaseAch* babySteps = manager.Find(GPGSIds::achievement_baby_steps);
        BaseAch* neurons = manager.Find(GPGSIds::achievement_neurons_firing);
        EXPECT_TRUE(babySteps->IsComplete());
        // An achievement that loads as complete is no longer subscribed, so the messages published
        // below don't reach it.
        EXPECT_FALSE(babySteps->IsSubscribed());
        // Exact equality is intended: the value read back must be the same float as 100.0f / 3,
        // with nothing lost in storage.
        EXPECT_EQ(neurons->Progress(), 100.0f / 3);
        // Two more messages make three in total. Had the count restarted with the engine, this run
        // would end at two thirds.
        Events::EventAggregator::Publish(Events::NewHighscoreMessage{});
        Events::EventAggregator::Publish(Events::NewHighscoreMessage{});
        EXPECT_TRUE(neurons->IsComplete());
    });
    run([](AchievementsManager& manager) {
        EXPECT_TRUE(manager.Find(GPGSIds::achievement_neurons_firing)->IsComplete());
        // 30 is the sum over both earlier runs, one message in the first and two in the second, so
        // partial progress adds up across restarts too.
        EXPECT_EQ(manager.Find(GPGSIds::achievement_unlocked_potential)->Progress(), 30.0f);
    });
}

} // namespace
} // namespace tessara::testing
