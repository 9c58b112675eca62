// Scoring: the chunk formula, gathering a frame's reports into one pass one frame later, the score
// stack and messages, blocking, the texts and animations, and the integrity check.

#include "ScoreTestSupport.h"

#include "core/Board.h"
#include "core/BoardTile.h"
#include "core/Shape.h"
#include "core/TileContent.h"
#include "core/TileTemplates.h"
#include "core/data/ShapeData.h"
#include "engine/platform/Log.h"
#include "engine/scene/Resources.h"
#include "infra/Messages.h"

#include <climits>

using namespace tessara;
using namespace tessara::testing;

namespace {

class ScoreManagerTest : public ScoreFixture {
protected:
    // An 8x8 board whose clears the score manager scores.
    Board* BuildBoard() {
        RegisterTileTemplates(engine().resources());
        Board* board = engine::GameObject::Create("Board")->AddComponent<Board>();
        board->Size = 8;
        board->Init();
        score->board = board;
        score->Init();
        return board;
    }
    void StackOne(Board& board, int x, int y) {
        engine::GameObject* block = engine().resources().Instantiate(TilePaths::Regular);
        board.AddTileContentAt(x, y, block->GetComponent<TileContent>());
    }
    // Drops a one-cell shape of height 1 (a bomb when asked) on (x, y), as the tray does.
    void DropSingle(Board& board, int x, int y, bool bomb = false) {
        auto data = std::make_shared<ShapeData>();
        data->name = "Single";
        data->baseCoordinates.push_back({0, 0});
        if (bomb) data->AddSpecialTile({0, 0}, TileContent::TileType::Bomb);
        Shape* shape = engine::GameObject::Create("Shape")->AddComponent<Shape>();
        shape->Init(data, {bomb ? TilePaths::Bomb : TilePaths::Regular}, &board);
        board.GetTileAt(x, y)->PlaceShape(shape);
    }
};

} // namespace

TEST_F(ScoreManagerTest, ChunkFormulaMatchesTheReferenceValues) {
    struct Case {
        int tiles;
        int points;
    };
    const Case cases[] = {{0, 0},  {1, 5},   {3, 15},   {4, 20},   {5, 30},
                          {8, 60}, {10, 90}, {12, 120}, {16, 200}, {24, 420}};
    for (const Case& c : cases)
        EXPECT_EQ(score->CalculateScore(c.tiles), c.points) << c.tiles << " tiles";
    // Whole chunks: 4k tiles score 10 k (k + 1).
    for (int k = 1; k <= 16; ++k)
        EXPECT_EQ(score->CalculateScore(4 * k), 10 * k * (k + 1)) << 4 * k << " tiles";
}

TEST_F(ScoreManagerTest, ChunkFormulaFollowsTheTuning) {
    // The multiplier doubles after each chunk instead of growing by one: 1, 2, 4.
    score->multipleLineMultiplier = 2;
    score->multipleLineAddition = 0;
    EXPECT_EQ(score->CalculateScore(12), 5 * (4 * 1 + 4 * 2 + 4 * 4));
    // Chunks of three tiles at 10 points: 3x1 + 3x2 + 1x4.
    score->tilesPerMultiplierIteration = 3;
    score->scorePerLineTile = 10;
    EXPECT_EQ(score->CalculateScore(7), 10 * (3 + 6 + 4));
    // A chunk size of zero would never finish; it counts as one tile per chunk.
    score->tilesPerMultiplierIteration = 0;
    score->multipleLineMultiplier = 1;
    score->multipleLineAddition = 1;
    EXPECT_EQ(score->CalculateScore(3), 10 * (1 + 2 + 3));
    // A tuning that would overflow stops at the largest score instead of wrapping negative.
    score->multipleLineMultiplier = 1000;
    EXPECT_EQ(score->CalculateScore(400), INT_MAX);
}

TEST_F(ScoreManagerTest, OneLineScores60AndTwoLinesAtOnceScore200) {
    Board* board = BuildBoard();
    score->Init(); // initialising again must not score each clear twice
    // Row 0 is full but for (7, 0).
    for (int x = 0; x < 7; ++x)
        StackOne(*board, x, 0);
    DropSingle(*board, 7, 0);
    EXPECT_EQ(score->CurrentScore(), 0) << "the pass runs one frame after the clear";
    Steps(1);
    EXPECT_EQ(score->CurrentScore(), 60);

    // Row 0 and column 7 both full but for (7, 0): one placement completes both.
    for (int x = 0; x < 7; ++x)
        StackOne(*board, x, 0);
    for (int y = 1; y < 8; ++y)
        StackOne(*board, 7, y);
    DropSingle(*board, 7, 0);
    Steps(1);
    EXPECT_EQ(score->CurrentScore(), 60 + 200);
    EXPECT_EQ(score->CurrentScoreStack(), (std::vector<int>{60, 200}));
    EXPECT_TRUE(score->ValidateScore());
}

TEST_F(ScoreManagerTest, ABombSetOffByTheClearJoinsTheSamePass) {
    Board* board = BuildBoard();
    for (int x = 0; x < 7; ++x)
        StackOne(*board, x, 0);
    for (int x = 4; x < 8; ++x)
        StackOne(*board, x, 1);
    DropSingle(*board, 7, 0, /*bomb=*/true);
    const int blasted = board->NumberOfClearedSpecialTiles();
    ASSERT_GT(blasted, 0) << "the bomb should have blown away blocks of row 1";
    Steps(1);
    EXPECT_EQ(score->CurrentScoreStack(), std::vector<int>{score->CalculateScore(8 + blasted)});
}

TEST_F(ScoreManagerTest, ReportsOfOneFrameAreScoredTogetherAndLaterOnesApart) {
    ReceivedMessages<Events::ScoreChangedMessage> messages;
    int changes = 0;
    engine::Connection onScoreChanged = score->OnScoreChanged.Connect([&] { ++changes; });

    score->AddLineScore(8);
    score->AddSpecialScore(4);
    EXPECT_TRUE(score->IsPlayingLineClearCoroutine());
    EXPECT_EQ(score->LineClearAmount(), 12);
    Steps(1);
    EXPECT_EQ(score->CurrentScore(), 120) << "12 tiles in one pass, not 8 and 4 apart (60 + 20)";
    EXPECT_FALSE(score->IsPlayingLineClearCoroutine());
    EXPECT_EQ(score->LineClearAmount(), 0);

    ClearAndScore(4);
    // Reports of no tiles clear nothing and leave no trace.
    score->AddLineScore(0);
    score->AddSpecialScore(-3);
    Steps(2);

    EXPECT_EQ(score->CurrentScore(), 140);
    EXPECT_EQ(score->CurrentScoreStack(), (std::vector<int>{120, 20}));
    EXPECT_EQ(changes, 2);
    ASSERT_EQ(messages.received.size(), 2u);
    EXPECT_EQ(messages.received[0].score, 120);
    EXPECT_EQ(messages.received[1].score, 140);
}

TEST_F(ScoreManagerTest, ScoreChangeListenersRunBeforeTheDeltaIsStacked) {
    std::vector<std::size_t> stackSizeSeen;
    engine::Connection onScoreChanged =
        score->OnScoreChanged.Connect([&] { stackSizeSeen.push_back(score->CurrentScoreStack().size()); });
    ClearAndScore(8);
    EXPECT_EQ(stackSizeSeen, std::vector<std::size_t>{0});
}

TEST_F(ScoreManagerTest, ABlockedScoreIgnoresEveryClear) {
    ReceivedMessages<Events::ScoreChangedMessage> messages;
    AttachTexts();
    score->Init();
    score->BlockScore();
    score->AddLineScore(8);
    score->AddSpecialScore(3);
    Steps(3);
    EXPECT_EQ(score->CurrentScore(), 0);
    EXPECT_TRUE(score->CurrentScoreStack().empty());
    EXPECT_TRUE(messages.received.empty());
    EXPECT_EQ(score->tilesClearedText->text(), "0");
    EXPECT_EQ(score->scoreText->transform().childCount(), 1) << "no gratification copy";
}

TEST_F(ScoreManagerTest, SetCurrentScoreStacksTheDeltaOfARestoreAndOfAnUndo) {
    ReceivedMessages<Events::ScoreChangedMessage> messages;
    AttachTexts();
    score->Init();
    score->SetCurrentScore(300, true);
    EXPECT_EQ(score->scoreText->text(), "300");
    ClearAndScore(8);
    // An undo goes back to the score before the clear.
    score->SetCurrentScore(300, false);
    EXPECT_EQ(score->CurrentScoreStack(), (std::vector<int>{300, 60, -60}));
    ASSERT_EQ(messages.received.size(), 3u);
    EXPECT_EQ(messages.received.back().score, 300);
    EXPECT_TRUE(score->ValidateScore());

    // A restored game replaces the stack with its own.
    score->SetCurrentScoreStack({100, 200});
    EXPECT_EQ(score->CurrentScoreStack(), (std::vector<int>{100, 200}));
    score->DebugAddScore(5);
    EXPECT_EQ(score->CurrentScore(), 305);
    EXPECT_EQ(score->CurrentScoreStack().back(), 5);
}

TEST_F(ScoreManagerTest, InitWritesTheTextsAndHidesTheGratificationTemplate) {
    PlayerDataManager::OverrideHighscore(1234, false);
    AttachTexts();
    score->scoreGratificationText->color = {0.2f, 0.4f, 0.6f, 1};
    score->SetCurrentScore(70, false);
    score->Init();
    EXPECT_EQ(score->scoreText->text(), "70");
    EXPECT_EQ(score->highscoreText->text(), "1234");
    EXPECT_EQ(score->tilesClearedText->text(), "0");
    const engine::Color c = score->scoreGratificationText->color;
    EXPECT_FLOAT_EQ(c.a, 0);
    EXPECT_FLOAT_EQ(c.g, 0.4f) << "only the alpha changes";

    // Clearing the player data refreshes the high-score text: with no record left, this game's
    // score is the best.
    PlayerDataManager::ClearData();
    EXPECT_EQ(score->highscoreText->text(), "70");
}

TEST_F(ScoreManagerTest, TheBestFollowsTheScoreOnceItPassesTheRecord) {
    PlayerDataManager::OverrideHighscore(150, false);
    AttachTexts();
    score->Init();
    EXPECT_EQ(score->highscoreText->text(), "150");
    ClearAndScore(16); // +200, counted up from 0
    Advance(score->gratificationDuration * 0.5f + score->gratificationDuration * 0.3f);
    const int shown = std::stoi(score->scoreText->text());
    EXPECT_EQ(score->highscoreText->text(), std::to_string(std::max(150, shown)));
    Advance(score->gratificationDuration);
    EXPECT_EQ(score->highscoreText->text(), "200");
    EXPECT_EQ(PlayerDataManager::HighScore(), 150) << "the record itself is saved at game over";

    // Taken back below the record (an undo), the record shows again.
    score->SetCurrentScore(20, true);
    EXPECT_EQ(score->highscoreText->text(), "150");
}

TEST_F(ScoreManagerTest, AHugeClearFloatsItsPointsAtABoundedSize) {
    AttachTexts();
    score->scoreGratificationText->SetFontSize(40);
    score->Init();
    ClearAndScore(64); // +10400
    auto* copy = score->scoreText->transform().GetChild(1)->gameObject().GetComponent<engine::Text>();
    ASSERT_NE(copy, nullptr);
    EXPECT_FLOAT_EQ(copy->fontSize(),
                    static_cast<float>(static_cast<int>(40 * score->gratificationMaxScale)));
}

TEST_F(ScoreManagerTest, AClearShowsItsTilesCountsTheScoreUpAndFloatsAGratification) {
    AttachTexts();
    score->scoreGratificationText->SetFontSize(40);
    score->Init();
    ClearAndScore(16);

    EXPECT_EQ(score->tilesClearedText->text(), "16");
    ASSERT_EQ(score->scoreText->transform().childCount(), 2);
    auto* copy = score->scoreText->transform().GetChild(1)->gameObject().GetComponent<engine::Text>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->text(), "+200");
    EXPECT_FLOAT_EQ(copy->fontSize(), 60) << "40 x (200 / 400 + 1)";
    EXPECT_EQ(score->scoreText->text(), "0") << "the count starts after the fade-in";

    // Half-way through the rise the count is under way and the copy has moved up.
    Advance(score->gratificationDuration * 0.5f + score->gratificationDuration * 0.5f);
    const int shown = std::stoi(score->scoreText->text());
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, 200);
    EXPECT_GT(copy->transform().localPosition().y, 0);

    Advance(score->gratificationDuration);
    EXPECT_EQ(score->scoreText->text(), "200");
    EXPECT_EQ(score->scoreText->transform().childCount(), 1) << "the copy is destroyed after its rise";

    Advance(2.0f);
    EXPECT_EQ(score->tilesClearedText->text(), "0");
}

TEST_F(ScoreManagerTest, SettingTheScoreWithItsTextStopsTheCount) {
    AttachTexts();
    score->Init();
    ClearAndScore(16);
    Advance(score->gratificationDuration * 0.75f);
    score->SetCurrentScore(10, true);
    Advance(2 * score->gratificationDuration);
    EXPECT_EQ(score->scoreText->text(), "10");
}

TEST_F(ScoreManagerTest, AnAcceleratedStartCountsUpFromTheOldScore) {
    AttachTexts();
    score->Init();
    score->SetAcceleratedScore(2460);
    EXPECT_EQ(score->CurrentScoreStack(), std::vector<int>{2460});
    Steps(2);
    const int shown = std::stoi(score->scoreText->text());
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, 2460);
    Advance(score->gratificationDuration);
    EXPECT_EQ(score->scoreText->text(), "2460");
    EXPECT_TRUE(score->ValidateScore());
}

TEST_F(ScoreManagerTest, ValidateScoreCatchesAScoreChangedBehindTheManager) {
    engine::LogCapture log;
    ClearAndScore(8);
    score->SetAcceleratedScore(600);
    score->SetCurrentScore(540, false);
    EXPECT_TRUE(score->ValidateScore()) << "every legitimate path keeps the guard in step";
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);

    // A memory editor finds the integer and raises it.
    int* raw = &score->currentScore;
    *raw = 99999;
    EXPECT_FALSE(score->ValidateScore());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Score integrity check failed"));
    // Neither a later clear nor a legitimate set of the score launders the tampered value.
    ClearAndScore(4);
    EXPECT_FALSE(score->ValidateScore());
    score->SetCurrentScore(0, false);
    EXPECT_FALSE(score->ValidateScore());
}

TEST(ScoreGuardTest, MatchesOnlyTheRecordedValueUntilAChangeStartsFromAnotherOne) {
    ScoreGuard guard;
    EXPECT_TRUE(guard.Matches(0));
    int current = 0;
    for (int value : {1, 60, -60, INT_MAX, INT_MIN}) {
        guard.Change(current, value);
        current = value;
        EXPECT_TRUE(guard.Matches(value)) << value;
        EXPECT_FALSE(guard.Matches(value ^ 1)) << value;
    }
    guard.Change(current + 5, 100);
    EXPECT_TRUE(guard.IsBroken());
    EXPECT_FALSE(guard.Matches(100));
}
