// Stage progression: stage 0 on start, strict thresholds, several stages in one step, never down,
// what the factory and the score manager receive, the stage text and the stage-up banner.

#include "ScoreTestSupport.h"

#include "core/ShapeFactory.h"
#include "core/StageManager.h"
#include "engine/platform/Log.h"
#include "engine/ui/Image.h"
#include "infra/LocalizationManager.h"
#include "infra/Messages.h"

using namespace tessara;
using namespace tessara::testing;

namespace {

// The regular rate is fixed at 4, so only the bomb rate changes the total weight: a bomb rate of 3
// gives 7. A rate of 0 still adds a bomb entry to the list.
StageData::StageConfig Stage(int scoreToReach, int minDifficulty, int maxDifficulty, int bombRate) {
    StageData::StageConfig c;
    c.scoreToReach = scoreToReach;
    c.minDifficulty = minDifficulty;
    c.maxDifficulty = maxDifficulty;
    c.topTileTypesChance = {{model::BlockType::Regular, 4}, {model::BlockType::Bomb, bombRate}};
    return c;
}

// Puts a stage manager and a real shape factory beside the score manager of the base fixture.
// Nothing is initialised in SetUp, so a test can still set fields, such as the banner's, before it
// calls InitBoth.
class StageManagerTest : public ScoreFixture {
protected:
    void SetUp() override {
        // The base comes first because the score manager handed to the stages below belongs to it.
        ScoreFixture::SetUp();
        auto table = std::make_shared<StageData>();
        // The bomb rate equals the stage's index and the difficulties differ too, so comparing a
        // configuration tells exactly which stage was applied.
        table->stageConfigs = {Stage(0, 0, 1, 0), Stage(100, 1, 2, 1), Stage(300, 2, 4, 2),
                               Stage(1000, 4, 6, 3)};
        engine::GameObject* object = engine::GameObject::Create("StageManager");
        factory = object->AddComponent<ShapeFactory>();
        stages = object->AddComponent<StageManager>();
        stages->stageData = table;
        stages->shapeFactory = factory;
        stages->scoreManager = score;
        stages->currentStageText = NewText("CurrentStage");
        subscriptions.push_back(stages->OnStageUp.Connect([this] { ++stageUps; }));
    }
    // Initialises in the session driver's order: the stages before the score.
    void InitBoth() {
        stages->Init();
        score->Init();
    }

    ShapeFactory* factory = nullptr;
    StageManager* stages = nullptr;
    int stageUps = 0;
    std::vector<engine::Connection> subscriptions;
};

} // namespace

TEST_F(StageManagerTest, InitAppliesStageZeroOnce) {
    EXPECT_EQ(score->CurrentStage(), 1) << "a fresh score manager's mirror";
    InitBoth();
    EXPECT_EQ(stages->CurrentStage(), 0);
    // The mirror going from 1 to 0 shows that Init hands the stage to the score manager even when
    // no threshold has been passed.
    EXPECT_EQ(score->CurrentStage(), 0);
    ASSERT_TRUE(factory->DifficultyConfig().has_value());
    EXPECT_EQ(*factory->DifficultyConfig(), stages->stageData->stageConfigs[0]);
    // The text counts from one while the stage index counts from zero.
    EXPECT_EQ(stages->currentStageText->text(), "1");
    // Applying the first stage is not a stage-up, so listeners hear nothing at the start.
    EXPECT_EQ(stageUps, 0);

    // A second Init subscribes nothing more: one score change, one stage change.
    stages->Init();
    // 150 lies above 100 but not above 300, so exactly one stage change is due.
    score->SetCurrentScore(150, true);
    EXPECT_EQ(stageUps, 1);
}

TEST_F(StageManagerTest, AStageIsEnteredOnlyAboveItsThreshold) {
    InitBoth();
    ReceivedMessages<Events::StageUpMessage> messages;
    struct Step {
        int score;
        int stage;
    };
    // Each threshold is tried at its exact value and one point above: 100 stays in stage 0 and 101
    // enters stage 1. The last score shows that there is nothing to enter beyond stage 3.
    const Step steps[] = {{100, 0}, {101, 1}, {300, 1}, {301, 2}, {1000, 2}, {1001, 3}, {50000, 3}};
    for (const Step& s : steps) {
        score->SetCurrentScore(s.score, true);
        EXPECT_EQ(stages->CurrentStage(), s.stage) << "score " << s.score;
    }
    // Seven score changes, but only the three that crossed a threshold raise the signal and send a
    // message.
    EXPECT_EQ(stageUps, 3);
    ASSERT_EQ(messages.received.size(), 3u);
    EXPECT_EQ(messages.received[0].currentStage, 1);
    EXPECT_EQ(messages.received[2].currentStage, 3);
    EXPECT_EQ(score->CurrentStage(), 3);
    EXPECT_EQ(*factory->DifficultyConfig(), stages->stageData->stageConfigs[3]);
    EXPECT_EQ(stages->currentStageText->text(), "4");
}

TEST_F(StageManagerTest, AJumpPassesSeveralStagesInOneStep) {
    InitBoth();
    ReceivedMessages<Events::StageUpMessage> messages;
    // The accelerated start of a 4150 high score.
    score->SetAcceleratedScore(2460);
    // 2460 is above 100, 300 and 1000, so the manager goes from stage 0 to 3 and announces only
    // the stage it ends on.
    EXPECT_EQ(stages->CurrentStage(), 3);
    EXPECT_EQ(stageUps, 1);
    ASSERT_EQ(messages.received.size(), 1u);
    EXPECT_EQ(messages.received[0].currentStage, 3);
    // The pool holds one entry for each unit of weight: 4 regular tiles and the 3 bombs of the
    // last stage.
    EXPECT_EQ(factory->TopTileList().size(), 4u + 3u) << "the factory's pool follows the new weights";
    EXPECT_EQ(score->CurrentScoreStack(), std::vector<int>{2460});
}

TEST_F(StageManagerTest, TheStageNeverGoesDown) {
    InitBoth();
    // 400 is above 300 but not above 1000, which gives stage 2.
    score->SetCurrentScore(400, true);
    ASSERT_EQ(stages->CurrentStage(), 2);
    score->SetCurrentScore(0, true); // an undo back to the start
    EXPECT_EQ(stages->CurrentStage(), 2);
    EXPECT_EQ(score->CurrentStage(), 2);
    // The difficulty stays with the stage: the factory keeps the third configuration although the
    // score is back at 0.
    EXPECT_EQ(*factory->DifficultyConfig(), stages->stageData->stageConfigs[2]);
    EXPECT_EQ(stageUps, 1);
}

TEST_F(StageManagerTest, ScoredClearsMoveTheStage) {
    InitBoth();
    // Here the points come through line scoring instead of being set directly. 200 is above 100
    // and below 300, so stage 1 is expected.
    score->AddLineScore(16); // 200 points
    Steps(1);
    EXPECT_EQ(stages->CurrentStage(), 1);
}

TEST_F(StageManagerTest, AnEmptyOrMissingTableIsReportedAndLeavesEverythingAsItIs) {
    // A null table and a table with an empty list must take the same path, down to the same error
    // text.
    for (bool missing : {false, true}) {
        SCOPED_TRACE(missing ? "no table" : "empty table");
        engine::LogCapture log;
        // InitBoth is not called in this test, so the fixture's own manager has given the factory
        // no configuration. That is what lets the check for an unset configuration below speak for
        // this manager alone.
        auto* other = engine::GameObject::Create("Other")->AddComponent<StageManager>();
        other->scoreManager = score;
        other->shapeFactory = factory;
        if (!missing) other->stageData = std::make_shared<StageData>();
        other->Init();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the stage table has no stages"));
        // Init counts as done despite the error, so code that waits for the manager is not held
        // up.
        EXPECT_TRUE(other->IsInit());
        // 5000 would pass every threshold of the fixture's table, yet a manager without stages has
        // to stay at 0.
        score->SetCurrentScore(5000, false);
        EXPECT_EQ(other->CurrentStage(), 0);
        EXPECT_FALSE(factory->DifficultyConfig().has_value());
        // The manager is removed at the end of its round, because the score manager and the
        // factory are shared with the next one.
        engine::GameObject::Destroy(other);
        Steps(1);
    }
}

TEST_F(StageManagerTest, AStageChangeShowsTheBannerAndHidesItAfterwards) {
    auto* graphic = engine::GameObject::Create("StageUpGraphic")->AddComponent<engine::Image>();
    auto* text = NewText("StageUpText", &graphic->transform());
    // The banner's parts are assigned before InitBoth, since the check straight after it expects
    // the graphic to be hidden already.
    stages->stageUpGraphic = graphic;
    stages->stageUpText = text;
    InitBoth();
    EXPECT_FALSE(graphic->gameObject().activeSelf()) << "hidden until a stage change";

    score->SetCurrentScore(150, true);
    // Score 150 enters stage 1, which the player sees as stage 2.
    EXPECT_EQ(text->text(), "Stage 2\n Score Up!");
    EXPECT_TRUE(graphic->gameObject().activeSelf());
    EXPECT_TRUE(text->gameObject().activeSelf());
    EXPECT_TRUE(stages->IsShowingStageUp());

    // The three advances sample the banner at 0.5, 1.0 and 1.6 seconds: fully opaque, still up,
    // then gone together with its text.
    Advance(0.5f);
    EXPECT_NEAR(graphic->color.a, 1, 1e-3);
    EXPECT_NEAR(text->color.a, 1, 1e-3);
    Advance(0.5f);
    EXPECT_TRUE(graphic->gameObject().activeSelf()) << "held";
    Advance(0.6f);
    EXPECT_FALSE(graphic->gameObject().activeSelf());
    EXPECT_FALSE(text->gameObject().activeSelf());
    EXPECT_FALSE(stages->IsShowingStageUp());

    // Switched off, a stage change shows nothing.
    stages->showStageUpBanner = false;
    // 350 is above 300, so a stage change is due here as well, and the graphic stays hidden
    // because of the switch.
    score->SetCurrentScore(350, true);
    EXPECT_FALSE(graphic->gameObject().activeSelf());
}

namespace tessara {
namespace {

// The number is printed as passed in, 3 giving "Stage 3", so turning a zero-based stage into the
// player's count is left to the caller. The text is built on each call, which is why it follows a
// language set just before.
TEST(StageUpText, FollowsThePlayersLanguage) {
    engine::EngineConfig config;
    config.inMemorySettings = true;
    // The expected texts are the translations in the source assets, so the engine is pointed at
    // that folder.
    config.assetsDir = TESSARA_SOURCE_ASSETS;
    engine::Engine engine(config);
    LocalizationManager* manager = LocalizationManager::Instance();
    const std::pair<SystemLanguage, const char*> cases[] = {
        {SystemLanguage::English, "Stage 3\n Score Up!"},
        {SystemLanguage::German, "Stufe 3\n Mehr Punkte!"},
        {SystemLanguage::Russian, "Этап 3\n Больше очков!"},
    };
    for (const auto& [language, expected] : cases) {
        manager->SetLanguage(language, false);
        EXPECT_EQ(StageManager::StageUpText(3), expected);
    }
}

} // namespace
} // namespace tessara
