// The nine achievement kinds: what each message does to the progress, and what is reported.

#include "AchievementTestSupport.h"

#include "progression/SessionLengthAch.h"

#include "infra/Messages.h"

#include "engine/platform/Log.h"

using namespace tessara;
using namespace tessara::testing;

namespace {

using AchievementKinds = AchievementTest;

// Lists the reported percentages in the order the service holds them, so one comparison covers
// both the values and the number of reports.
std::vector<double> Percents(const services::FakeAchievementsService& service) {
    std::vector<double> percents;
    for (const auto& report : service.reports)
        percents.push_back(report.percent);
    return percents;
}

} // namespace

TEST_F(AchievementKinds, ThreeNewHighScoresAddThirdsInFloatsThatReachExactlyOneHundred) {
    engine::GameObject* driver = StartSession();
    std::shared_ptr<BaseAch> ach = Make(Asset("BreakHighscoreAch", {{"newHighscoreTimes", 3}}));

    session.tutorial = true;
    Publish(Events::NewHighscoreMessage{});
    EXPECT_EQ(ach->Progress(), 0) << "a new high score in the tutorial adds nothing";

    session.tutorial = false;
    // Computed in float, as the progress is, so that the sums below can be compared exactly
    // instead of within a tolerance.
    const float third = 100.0f / 3.0f;
    Publish(Events::NewHighscoreMessage{});
    Publish(Events::NewHighscoreMessage{});
    EXPECT_EQ(ach->Progress(), third + third);
    EXPECT_FALSE(ach->IsComplete());
    Publish(Events::NewHighscoreMessage{});
    EXPECT_EQ(ach->Progress(), 100.0f) << "the float sum of three thirds";
    EXPECT_TRUE(ach->IsComplete());
    EXPECT_FALSE(ach->IsSubscribed());

    Publish(Events::NewHighscoreMessage{});
    // One report for each of the three counted messages; neither the tutorial's message nor the
    // one after completion added any.
    EXPECT_EQ(service->reports.size(), 3u) << "a complete achievement is never reported again";
    engine::GameObject::Destroy(driver);
}

TEST_F(AchievementKinds, TheFriendCountSetsTheProgressDownAsWellAsUpUntilComplete) {
    std::shared_ptr<BaseAch> ach = Make(Asset("InvitesSentAch", {{"numberOfFriends", 5}}));
    for (int count : {2, 1, 5, 1})
        Publish(Events::FriendCountMessage{count});
    // With a target of 5 friends, 2 gives 40, 1 takes it back to 20 and 5 gives 100. The last
    // count of 1 arrives after completion, so it neither lowers the progress nor sends a report.
    EXPECT_EQ(Percents(*service), (std::vector<double>{40, 20, 100}));
    EXPECT_TRUE(ach->IsComplete());
}

TEST_F(AchievementKinds, ATargetScoreWithoutItemsCountsOnlyGamesWithoutABooster) {
    struct Case {
        bool canUseItems, sessionRuns, usedBooster, tutorial;
        int score;
        bool completes;
    };
    const Case cases[] = {
        {false, true, true, false, 5000, false},  // a booster was used: the target does not count
        {false, true, false, false, 5000, true},  // no booster used
        {false, false, false, false, 5000, true}, // no session driver counts as none used
        {true, true, true, false, 5000, true},    // items allowed
        {true, true, false, false, 999, false},   // below the target
        {true, true, false, true, 5000, false},   // in the tutorial
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "canUseItems " << c.canUseItems << ", session " << c.sessionRuns << ", booster "
                     << c.usedBooster << ", tutorial " << c.tutorial << ", score " << c.score);
        // The session belongs to the fixture and outlives each pass, so both flags are set again
        // for every case before the message is published.
        session.usedBooster = c.usedBooster;
        session.tutorial = c.tutorial;
        engine::GameObject* driver = c.sessionRuns ? StartSession() : nullptr;
        std::shared_ptr<BaseAch> ach =
            Make(Asset("ReachTargetScoreAch", {{"targetScore", 1000}, {"canUseItems", c.canUseItems}}));
        Publish(Events::ScoreChangedMessage{c.score});
        EXPECT_EQ(ach->IsComplete(), c.completes);
        if (driver) engine::GameObject::Destroy(driver);
        // Runs a frame so that the destroyed driver is gone before the next case, which may need
        // to have no session at all.
        engine.Step(1.0f / 60);
    }
}

// A case completes when tilesAmount reaches targetRows times boardSize: for two rows on a side of
// 8 the threshold is 16, so 15 tiles fall short. The line tiles alone do not decide it, as the
// bomb case completes with only 8 of them.
TEST_F(AchievementKinds, LinesAtOnceCountTheMovesTilesAgainstRowsTimesTheBoardSide) {
    struct Case {
        int tilesAmount, lineTilesAmount, targetRows;
        bool completes;
    };
    const Case cases[] = {
        {8, 8, 1, true},  // one full line of 8 on a board of side 8
        {8, 8, 2, false}, // ... is not two
        {16, 8, 2, true}, // one line and 8 tiles blown away by a bomb count as two
        {15, 15, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.tilesAmount << " tiles for " << c.targetRows << " rows");
        std::shared_ptr<BaseAch> ach = Make(Asset("ClearRowConcurrentAch", {{"targetRows", c.targetRows}}));
        Events::LineClearedMessage message;
        message.tilesAmount = c.tilesAmount;
        message.lineTilesAmount = c.lineTilesAmount;
        message.boardSize = 8;
        Publish(message);
        EXPECT_EQ(ach->IsComplete(), c.completes);
    }
}

// Four kinds listen side by side, and each is checked after the message meant for it. Within the
// streak and empty-board parts a single condition changes at a time, so a failed check points at
// the rule that broke.
TEST_F(AchievementKinds, StreaksEmptyBoardsLeaderboardAndTutorialMessages) {
    engine::GameObject* driver = StartSession();
    std::shared_ptr<BaseAch> streak = Make(Asset("ClearRowConsecutivelyAch", {{"targetRows", 3}}));
    std::shared_ptr<BaseAch> empty = Make(Asset("ClearAllTilesAch", {{"targetStage", 2}}));
    std::shared_ptr<BaseAch> leaderboard = Make(Asset("CheckLeaderboardAch"));
    std::shared_ptr<BaseAch> tutorial = Make(Asset("TutorialCompleteAch"));

    Events::LineClearedMessage cleared;
    cleared.boardSize = 8;
    cleared.streak = 2;
    Publish(cleared);
    EXPECT_FALSE(streak->IsComplete());
    // Reaching the target is enough: a streak of 3 completes a target of 3.
    cleared.streak = 3;
    Publish(cleared);
    EXPECT_TRUE(streak->IsComplete());

    session.stage = 1;
    Publish(Events::BoardEmptiedMessage{});
    EXPECT_FALSE(empty->IsComplete()) << "below the target stage";
    // The stage now meets the target, which leaves the game-over flag as the only thing holding
    // the achievement back.
    session.stage = 2;
    session.gameOver = true;
    Publish(Events::BoardEmptiedMessage{});
    EXPECT_FALSE(empty->IsComplete()) << "after the game is over";
    session.gameOver = false;
    Publish(Events::BoardEmptiedMessage{});
    EXPECT_TRUE(empty->IsComplete());

    Publish(Events::LeaderboardEnterMessage{});
    Publish(Events::TutorialCompletedMessage{});
    EXPECT_TRUE(leaderboard->IsComplete());
    EXPECT_TRUE(tutorial->IsComplete());
    engine::GameObject::Destroy(driver);
    engine.Step(1.0f / 60);

    // A target stage of 0 rules out the stage as the reason for the refusal below; what is missing
    // is the driver, destroyed above.
    std::shared_ptr<BaseAch> noDriver = Make(Asset("ClearAllTilesAch", {{"targetStage", 0}}));
    Publish(Events::BoardEmptiedMessage{});
    EXPECT_FALSE(noDriver->IsComplete()) << "an empty board outside a game counts for nothing";
}

TEST_F(AchievementKinds, TheSessionClockCompletesOnlyBeyondTheLengthAndAnEndOfSessionResetsIt) {
    // The downcast gives access to the timer and relies on the asset's kind naming exactly this
    // class.
    auto ach = std::static_pointer_cast<SessionLengthAch>(
        Make(Asset("SessionLengthAch", {{"sessionLengthInSeconds", 600}})));
    // Steps the engine by a tenth of a second and then calls Update by hand, so 590 seconds take
    // 5900 frames. The step comes first so that Update sees the new frame's time.
    auto play = [&](double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 10); ++frame) {
            engine.Step(0.1f);
            ach->Update();
        }
    };
    Publish(Events::StartSessionMessage{true});
    // Longer than the 600 seconds required, so only the tutorial flag in the start message can
    // keep the clock from counting.
    play(700);
    EXPECT_FALSE(ach->CountTimer()) << "the tutorial's session does not count";

    Publish(Events::StartSessionMessage{false});
    play(590);
    Publish(Events::EndSessionMessage{});
    EXPECT_EQ(ach->Timer(), 0);
    Publish(Events::StartSessionMessage{false});
    play(590);
    EXPECT_FALSE(ach->IsComplete()) << "two sessions of 590 s are not one of 600 s";
    // Brings this session to 600.5 seconds. The extra half second clears the limit even if
    // thousands of added tenths round slightly low.
    play(10.5);
    EXPECT_TRUE(ach->IsComplete());
    EXPECT_FALSE(ach->CountTimer());
    EXPECT_EQ(ach->Timer(), 0);
    // The clock reports nothing on its way; the one report is the completion.
    EXPECT_EQ(service->reports.size(), 1u);
}

TEST_F(AchievementKinds, LoadedProgressIsTakenAsItIsAndNotReported) {
    std::shared_ptr<BaseAch> ach = Make(Asset("BreakHighscoreAch", {{"newHighscoreTimes", 4}}));
    // Full progress stops the listening, which makes the return to 50 below a real change of
    // state.
    ach->LoadProgress(100);
    EXPECT_FALSE(ach->IsSubscribed());
    ach->LoadProgress(50);
    EXPECT_TRUE(ach->IsSubscribed()) << "less than complete listens again";
    Publish(Events::NewHighscoreMessage{});
    // One of four high scores is worth 25, added to the loaded 50. Being the only report, it also
    // shows that neither load was sent.
    EXPECT_EQ(Percents(*service), (std::vector<double>{75}));
}

TEST_F(AchievementKinds, SignedOutTheProgressChangesAndIsLoggedButNotSent) {
    service->SetSignedIn(false);
    engine::LogCapture log;
    std::shared_ptr<BaseAch> ach = Make(Asset("BreakHighscoreAch", {{"newHighscoreTimes", 3}}));
    Publish(Events::NewHighscoreMessage{});
    EXPECT_NEAR(ach->Progress(), 33.333f, 0.001f);
    EXPECT_TRUE(service->reports.empty());
    EXPECT_TRUE(log.Contains("<color=magenta> Achievement Progress Reported : test.BreakHighscoreAch Test >> "
                             "33.33333</color>"));

    // Now the service is reachable but turns the report down, a separate path from being signed
    // out: this one logs an error.
    service->SetSignedIn(true);
    service->reportsSucceed = false;
    Publish(Events::NewHighscoreMessage{});
    EXPECT_TRUE(log.Contains("Error while updating achievement test.BreakHighscoreAch"));
}

// Each asset has one flaw, and the error text must contain the name of the setting at fault, or
// say that the kind is unknown. The first two are written out in full because Asset would fill in
// a valid androidId.
TEST_F(AchievementKinds, UnusableAssetsAreRefusedWithTheReason) {
    struct Case {
        engine::Json json;
        const char* reason;
    };
    const Case cases[] = {
        {{{"kind", "FlyToTheMoonAch"}, {"androidId", "x"}}, "unknown kind"},
        {{{"kind", "CheckLeaderboardAch"}, {"androidId", ""}}, "androidId"},
        {Asset("BreakHighscoreAch", {{"newHighscoreTimes", 0}}), "newHighscoreTimes"},
        {Asset("InvitesSentAch"), "numberOfFriends"},
        {Asset("ReachTargetScoreAch", {{"targetScore", 10}, {"canUseItems", "yes"}}), "canUseItems"},
        {Asset("ClearAllTilesAch", {{"targetStage", -1}}), "targetStage"},
    };
    for (const Case& c : cases) {
        std::string error;
        // A refused asset yields a null pointer, and the reason comes back through the error
        // argument.
        EXPECT_FALSE(BaseAch::FromJson(c.json, "Bad", &error)) << c.json.dump();
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}
