// The achievements manager with the shipped achievement assets: loading and filing them, signing in,
// reading back the service's progress, the frame for the session clock and opening the screen.

#include "AchievementTestSupport.h"

#include "progression/AchievementsManager.h"
#include "progression/GPGSIds.h"

#include "services/LocalAchievementsService.h"

#include "engine/platform/Log.h"
#include "engine/scene/Resources.h"

#include <set>

using namespace tessara;
using namespace tessara::testing;

namespace {

class AchievementsManagerTest : public AchievementTest {
protected:
    // The service goes in before the first Instance() call, so the manager that call creates
    // already works against the fixture's fake. Progress that a test wants read back has to be put
    // into the fake before Start().
    AchievementsManager* Start() {
        AchievementsManager::UseService(service);
        return AchievementsManager::Instance();
    }
};

} // namespace

TEST_F(AchievementsManagerTest, EveryShippedAchievementIsFiledUnderAServiceIdOfTheCatalogue) {
    engine::LogCapture log;
    AchievementsManager* manager = Start();
    ASSERT_TRUE(manager && manager->IsInitialised());
    EXPECT_EQ(manager->Achievements().size(), 28u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);

    std::optional<engine::Json> json =
        engine.resources().LoadConfigJson(AchievementsManager::catalogueConfig);
    ASSERT_TRUE(json);
    auto catalogue = services::LocalAchievementsService::ParseCatalogue(*json);
    ASSERT_TRUE(catalogue);
    std::set<std::string> catalogued;
    for (const auto& entry : *catalogue)
        catalogued.insert(entry.id);
    std::set<std::string> filed;
    for (const auto& [id, ach] : manager->Achievements()) {
        filed.insert(id);
        // With no progress held for it, an achievement must still be listening for its game
        // messages after loading.
        EXPECT_TRUE(ach->IsSubscribed()) << id;
        EXPECT_FALSE(ach->IosId().empty()) << id;
    }
    // Comparing whole sets catches both directions: an asset filed under an id the catalogue
    // lacks, and a catalogue entry no asset claims.
    EXPECT_EQ(filed, catalogued);
    EXPECT_TRUE(filed.count(GPGSIds::achievement_lift_off));
    EXPECT_TRUE(filed.count(GPGSIds::achievement_welcome_to_the_dojo));
}

TEST_F(AchievementsManagerTest, SigningInReadsBackTheServicesProgress) {
    service->SetSignedIn(false);
    service->held[GPGSIds::achievement_neurons_firing] = 100.0 / 3;
    service->held[GPGSIds::achievement_baby_steps] = 100;
    // No achievement is filed under this id, so reading back has to get past an entry it cannot
    // match.
    service->held["someone.elses"] = 50;
    engine::LogCapture log;
    AchievementsManager* manager = Start();

    EXPECT_TRUE(log.Contains("Social Authenticated succesfully"));
    EXPECT_NEAR(manager->Find(GPGSIds::achievement_neurons_firing)->Progress(), 33.333f, 0.001f);
    BaseAch* babySteps = manager->Find(GPGSIds::achievement_baby_steps);
    EXPECT_TRUE(babySteps->IsComplete());
    // A completed achievement has nothing left to wait for, so loading 100 also ends its
    // subscription.
    EXPECT_FALSE(babySteps->IsSubscribed());
    EXPECT_TRUE(service->reports.empty()) << "loaded progress is not reported back";

    // Tutorial done is reached through the tutorial's own message.
    Events::EventAggregator::Publish(Events::TutorialCompletedMessage{});
    EXPECT_TRUE(manager->Find(GPGSIds::achievement_welcome_to_the_dojo)->IsComplete());
}

TEST_F(AchievementsManagerTest, TheManagerGivesTheSessionClockItsFrames) {
    AchievementsManager* manager = Start();
    Events::EventAggregator::Publish(Events::StartSessionMessage{false});
    // The two Advance calls sit on either side of the limit: still open after the first, complete
    // after the second. Only the manager can have passed those frames on, since the test never
    // touches the clock itself.
    engine.Advance(299, 0.5f);
    EXPECT_FALSE(manager->Find(GPGSIds::achievement_tranquility)->IsComplete());
    engine.Advance(2, 0.5f);
    EXPECT_TRUE(manager->Find(GPGSIds::achievement_tranquility)->IsComplete());
    EXPECT_FALSE(manager->Find(GPGSIds::achievement_vigorous)->IsComplete());
}

TEST_F(AchievementsManagerTest, ShowingTheScreenSignsInFirstAndRunsTheCallbackEitherWay) {
    struct Case {
        bool signedIn, signInWorks;
        int screenOpenings;
    };
    // The third row is the failing path: signed out and sign-in refused, so the screen stays shut,
    // yet the callback must still run once.
    const Case cases[] = {{true, true, 1}, {false, true, 1}, {false, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "signed in " << c.signedIn << ", sign-in works " << c.signInWorks);
        // The manager outlives a loop pass, so the old one is killed and a frame stepped before
        // the next Start(). The new fake begins with no screen openings, which keeps the rows
        // independent.
        AchievementsManager::KillGameObject();
        engine.Step(1.0f / 60);
        service = std::make_shared<services::FakeAchievementsService>();
        service->signInSucceeds = c.signInWorks;
        AchievementsManager* manager = Start();
        // Set after Start(), because starting the manager already attempts a sign-in, which could
        // overwrite the state this row asks for.
        service->SetSignedIn(c.signedIn);
        int callbacks = 0;
        // Capturing begins here so that messages from the manager's own start do not count towards
        // the check below.
        engine::LogCapture log;
        manager->ShowAchievements(nullptr, nullptr, [&] { ++callbacks; });
        EXPECT_EQ(callbacks, 1);
        EXPECT_EQ(service->screenOpenings, c.screenOpenings);
        EXPECT_EQ(log.Contains("Social not authenticated!"), !c.signInWorks);
    }
}

TEST_F(AchievementsManagerTest, AnAnswerThatArrivesAfterTheManagerIsGoneChangesNothing) {
    // Answers now wait for ReleaseAnswers(), which lets the manager disappear while its sign-in is
    // still pending.
    service->deferAnswers = true;
    Start();
    AchievementsManager::KillGameObject();
    engine.Step(1.0f / 60);
    // This is the bait: had a load been asked for after all, the second release would deliver 100
    // and the last check would see it.
    service->held[GPGSIds::achievement_lift_off] = 100;
    service->ReleaseAnswers(); // the sign-in answer; the manager is gone, so no load is asked for
    service->ReleaseAnswers();
    EXPECT_TRUE(service->IsAuthenticated());
    EXPECT_EQ(engine.resources().Load<BaseAch>("Achievements/LiftOff")->Progress(), 0);
}
