// The settings popup of the menu offers to replay the tutorial: pressed, it opens a game that is the
// tutorial again, although the record has it completed. While a game waits to be continued it is not
// offered (the tutorial would drop that game).

#include "FrontDoorFixture.h"

#include "persistence/GameStateRecords.h"
#include "persistence/GameStateSaver.h"
#include "ui/tutorial/TutorialManager.h"

#include "engine/platform/LocalClock.h"

namespace tessara::testing {
namespace {

class TutorialReplayTest : public FrontDoorTest {
protected:
    void OpenSettings() {
        PlayerDataManager::SetGiftDate(engine.clock().Now());
        Load(MainMenuSceneName);
        ASSERT_TRUE(Tap("SettingsButton"));
    }
};

TEST_F(TutorialReplayTest, TheMenuSettingsReplayTheCompletedTutorial) {
    ASSERT_TRUE(PlayerDataManager::IsTutorialComplete());
    OpenSettings();
    ASSERT_TRUE(Tap("ReplayTutorialButton"));
    EXPECT_FALSE(Shown("SettingsPopup"));
    ASSERT_TRUE(engine.StepUntil([&] { return Scene() == GameplaySceneName; }, 600, Frame));
    Frames(2);
    const TutorialManager* tutorial = engine.world().FindObjectOfType<TutorialManager>();
    ASSERT_TRUE(tutorial);
    EXPECT_TRUE(tutorial->IsRunning());
}

TEST_F(TutorialReplayTest, NotOfferedWhileAGameWaitsToBeContinued) {
    SavedGame::GameState state;
    Settings().SetString(GameStateSaver::gameStateKey, SavedGame::ToJsonText(state));
    OpenSettings();
    EXPECT_TRUE(Shown("SettingsPopup"));
    EXPECT_FALSE(Shown("ReplayTutorialButton"));
}

} // namespace
} // namespace tessara::testing
