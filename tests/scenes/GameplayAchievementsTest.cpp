// Achievements in the real gameplay scene: what they ask of the session driver (the stage, whether
// the game is over, whether a booster was used) comes from the running scene.

#include "GameplaySceneFixture.h"

#include "progression/AchievementsManager.h"
#include "progression/GPGSIds.h"

#include "services/FakeAchievementsService.h"

using namespace tessara;
using namespace tessara::testing;

namespace {

class GameplayAchievements : public GameplaySceneTest {
protected:
    std::shared_ptr<services::FakeAchievementsService> service =
        std::make_shared<services::FakeAchievementsService>();
    AchievementsManager* achievements = nullptr;

    void SetUp() override {
        GameplaySceneTest::SetUp();
        AchievementsManager::UseService(service);
        achievements = AchievementsManager::Instance();
    }
    bool Complete(const char* id) { return achievements->Find(id)->IsComplete(); }
};

TEST_F(GameplayAchievements, EmptyingTheBoardByAMoveCompletesTheCleanSlate) {
    LoadScene();
    for (int x = 1; x < board->Size; ++x)
        Stack(x, 0);
    Offer({Def("Dot", {{0, 0}}), Def("Dot", {{0, 0}})});
    Frames(1);
    ASSERT_TRUE(DropOn(0, {0, 0}));
    Frames(2);
    EXPECT_TRUE(board->IsEmpty());
    EXPECT_TRUE(Complete(GPGSIds::achievement_clean_slate));
    EXPECT_FALSE(Complete(GPGSIds::achievement_it_was_intentional)) << "the game is still at its first stage";
    EXPECT_FALSE(Complete(GPGSIds::achievement_steadfast));
}

TEST_F(GameplayAchievements, AScoreWithoutBoostersCountsOnlyUntilTheDrillIsUsed) {
    // One game with the drill, then one without.
    for (bool drill : {true, false}) {
        SCOPED_TRACE(drill ? "after the drill" : "no booster");
        LoadScene();
        Stack(3, 3, 2);
        Frames(1);
        if (drill) {
            ASSERT_TRUE(DropBoosterOn(BoosterType::Drill, {3, 3}));
            // Its one use spent, the drill leaves the bar when its animation ends.
            engine.Advance(3);
            ASSERT_TRUE(manager->UsedBooster());
        }
        score->SetCurrentScore(3000, true);
        EXPECT_TRUE(Complete(GPGSIds::achievement_lift_off));
        EXPECT_EQ(Complete(GPGSIds::achievement_thrifty), !drill);
    }
}

} // namespace
