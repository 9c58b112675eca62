// The autoplay bot in the real gameplay scene: it plays only through the pointer, so every shape it
// places went through the tray's pick-up, drag and drop, and the score follows from the clears.

#include "bot/AutoPlayer.h"
#include "core/Board.h"
#include "core/GameRandom.h"
#include "core/ScoreManager.h"
#include "core/Shape.h"
#include "core/ShapeTray.h"
#include "core/TileContent.h"
#include "core/TileTemplates.h"
#include "core/data/ShapeData.h"
#include "persistence/PlayerDataManager.h"
#include "scenes/SceneRegistry.h"
#include "ui/GameManager.h"

#include "engine/Engine.h"
#include "engine/platform/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <numeric>

namespace tessara {
namespace {

constexpr float Frame = 1.0f / 60;

class AutoPlayerScene : public ::testing::Test {
protected:
    void SetUp() override {
        engine::EngineConfig config;
        config.inMemorySettings = true; // with a private data folder the engine removes again
        engine_ = std::make_unique<engine::Engine>(config);
        RegisterScenes(engine_->scenes());
        // The bot's games are normal ones: the player has had the tutorial.
        PlayerDataManager::ResetForTests();
        PlayerDataManager::SetTutorialCompleted();
    }

    // Loads the gameplay scene with a fixed seed and lets the session driver wire it.
    void LoadGame(std::uint64_t seed) {
        GameRandom::Instance().Seed(seed);
        ASSERT_TRUE(engine_->scenes().LoadSceneNow(GameplaySceneName));
        engine::World& world = engine_->world();
        board = world.FindObjectOfType<Board>();
        tray = world.FindObjectOfType<ShapeTray>();
        score = world.FindObjectOfType<ScoreManager>();
        driver = world.FindObjectOfType<GameManager>();
        ASSERT_TRUE(board && tray && score && driver);
        Frames(2);
        ASSERT_TRUE(driver->IsWired());
    }

    AutoPlayer* AddBot() { return engine::GameObject::Create("AutoPlayer")->AddComponent<AutoPlayer>(); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            engine_->Step(Frame);
    }

    // Fills every cell of the board except the listed ones with one block.
    void FillAllBut(const std::vector<GridCoord>& free) {
        for (int x = 0; x < board->Size; ++x)
            for (int y = 0; y < board->Size; ++y) {
                if (std::find(free.begin(), free.end(), GridCoord{x, y}) != free.end()) continue;
                engine::GameObject* block = engine_->resources().Instantiate(TilePaths::Regular);
                board->AddTileContentAt(x, y, block->GetComponent<TileContent>());
            }
    }

    static ShapeDataPtr Flat(const std::string& name, std::vector<GridCoord> cells) {
        auto data = std::make_shared<ShapeData>();
        data->name = name;
        data->baseDifficulty = static_cast<int>(cells.size());
        data->appearanceRate = 1;
        data->baseCoordinates = std::move(cells);
        return data;
    }

    std::unique_ptr<engine::Engine> engine_;
    Board* board = nullptr;
    ShapeTray* tray = nullptr;
    ScoreManager* score = nullptr;
    GameManager* driver = nullptr;
};

TEST_F(AutoPlayerScene, PlaysASeededGameToItsEndThroughThePointer) {
    LoadGame(3);
    int drags = 0, gameOvers = 0;
    engine::Connection onShapeStartDragging = tray->OnShapeStartDragging.Connect([&] { ++drags; });
    engine::Connection onGameOver = driver->OnGameOver.Connect([&] { ++gameOvers; });
    // Tiles cleared per move (lines and blasts together), keyed by the number of shapes placed.
    std::map<int, int> clearedByMove;
    engine::Connection onLineCleared = board->OnLineCleared.Connect(
        [&](int tiles) { clearedByMove[board->NumberOfShapesPlaced()] += tiles; });
    engine::Connection onSpecialCleared = board->OnSpecialCleared.Connect(
        [&](int tiles) { clearedByMove[board->NumberOfShapesPlaced()] += tiles; });

    AutoPlayer* bot = AddBot();
    ASSERT_TRUE(engine_->StepUntil([&] { return gameOvers > 0; }, 60 * 60 * 3, Frame))
        << "the game did not end; the bot made " << bot->MovesMade() << " moves and is in phase "
        << static_cast<int>(bot->CurrentPhase());

    EXPECT_EQ(gameOvers, 1);
    EXPECT_GT(bot->MovesMade(), 5);
    EXPECT_EQ(board->NumberOfShapesPlaced(), bot->MovesMade());
    EXPECT_GE(drags, bot->MovesMade()) << "every placed shape was picked up by the pointer first";
    EXPECT_FALSE(engine_->input().GetMouseButton(0)) << "the bot let go of the pointer";

    int expected = 0;
    for (const auto& [move, tiles] : clearedByMove)
        expected += score->CalculateScore(tiles);
    EXPECT_FALSE(clearedByMove.empty()) << "a greedy game of this length clears lines";
    EXPECT_EQ(score->CurrentScore(), expected);
    const std::vector<int>& stack = score->CurrentScoreStack();
    EXPECT_EQ(std::accumulate(stack.begin(), stack.end(), 0), score->CurrentScore());
    EXPECT_TRUE(score->ValidateScore());
}

TEST_F(AutoPlayerScene, SwipesWhenTheShapeFitsOnlyAfterATurn) {
    LoadGame(5);
    // Only a vertical run of three cells is free, and the tray offers a flat bar of three.
    FillAllBut({{3, 0}, {3, 1}, {3, 2}});
    tray->OverrideCurrentShapes({Flat("Bar3", {{0, 0}, {1, 0}, {2, 0}})}, true);
    tray->ScanBoard();
    ASSERT_EQ(tray->ShapeCount(), 1);

    AutoPlayer* bot = AddBot();
    ASSERT_TRUE(engine_->StepUntil([&] { return bot->MovesMade() == 1; }, 60 * 30, Frame))
        << "phase " << static_cast<int>(bot->CurrentPhase()) << ", failed attempts " << bot->FailedAttempts();
    bot->Stop();
    EXPECT_EQ(board->NumberOfTimesRotated(), 1);
    EXPECT_EQ(bot->TurnsMade(), 1);
    EXPECT_EQ(board->NumberOfShapesPlaced(), 1);
    EXPECT_GT(board->NumberOfClearedLineTiles(), 0) << "the bar completed the lines it was dropped into";
}

TEST_F(AutoPlayerScene, WithoutAMoveTheBotWaitsAndHoldsNothing) {
    LoadGame(9);
    // Single free cells only, none next to another: no domino fits in any orientation.
    FillAllBut({{0, 0}, {2, 2}, {5, 5}});
    tray->OverrideCurrentShapes({Flat("Domino", {{0, 0}, {1, 0}})}, true);

    AutoPlayer* bot = AddBot();
    Frames(10);
    EXPECT_TRUE(bot->IsStuck());
    EXPECT_EQ(bot->MovesMade(), 0);
    EXPECT_FALSE(engine_->input().GetMouseButton(0));
    EXPECT_EQ(board->NumberOfTimesRotated(), 0);
}

} // namespace
} // namespace tessara
