// The autoplay session around the bot: caps that end a game and say so, the next game on its own seed,
// an unknown scene, and the board digest the summaries carry.

#include "bot/AutoplaySession.h"
#include "core/Board.h"
#include "core/TileContent.h"
#include "core/TileTemplates.h"
#include "infra/SceneNames.h"
#include "scenes/SceneRegistry.h"

#include "engine/Engine.h"
#include "engine/platform/Input.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace tessara {
namespace {

// Runs bot sessions on a real engine and checks both the summaries they return and the state they
// leave behind. A session test fills in AutoplayOptions, calls Begin and then RunHeadless with a
// frame budget; afterwards it reads the summaries and, where it matters, the pointer, the settings
// and the loaded scenes from the engine it shares with the session. The digest test needs no
// session: it stacks blocks on boards by hand and compares the resulting values.
class AutoplaySessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::EngineConfig config;
        config.inMemorySettings = true; // with a private data folder the engine removes again
        engine_ = std::make_unique<engine::Engine>(config);
        // Has to come before any Begin, which refuses a scene name it cannot find.
        RegisterScenes(engine_->scenes());
    }

    // Built in SetUp; gtest makes a new fixture for each test, so each one gets its own engine.
    std::unique_ptr<engine::Engine> engine_;
};

TEST_F(AutoplaySessionTest, CappedGamesSayWhyAndTheNextGameStartsOnItsOwnSeed) {
    AutoplayOptions options;
    options.games = 2;
    options.seed = 40;
    options.maxMovesPerGame = 3;
    std::ostringstream out;
    AutoplaySession session(*engine_, options, &out);
    ASSERT_TRUE(session.Begin()) << session.Error();
    // 60 * 60 * 5 = 18000 frames is the budget for both games together; the move cap has to end
    // them well inside it, or the reason checked below would be the frame limit.
    const std::vector<GameSummary>& games = session.RunHeadless(60 * 60 * 5);

    ASSERT_EQ(games.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(games[i].game, i + 1);
        // The seed is the starting seed plus the zero-based index: game 1 plays 40, game 2 plays
        // 41.
        EXPECT_EQ(games[i].seed, 40u + static_cast<unsigned>(i));
        EXPECT_EQ(games[i].moves, 3);
        EXPECT_EQ(games[i].capped, "move limit of 3 reached");
    }
    EXPECT_TRUE(session.IsDone());
    EXPECT_FALSE(engine_->input().GetMouseButton(0)) << "a cut-short game leaves no pointer held";

    // One line per game, then the total.
    const std::string text = out.str();
    EXPECT_NE(text.find("game 1 (seed 40): score "), std::string::npos) << text;
    // The line break inside the pattern ties the reason to the end of the first game's line and
    // shows that the second game's line follows directly.
    EXPECT_NE(text.find(", capped: move limit of 3 reached\ngame 2 (seed 41)"), std::string::npos) << text;
    EXPECT_NE(text.find("total: 2 games, 2 capped, "), std::string::npos) << text;
}

TEST_F(AutoplaySessionTest, AFrameLimitStopsTheRunningGameAndAnUnknownSceneIsRefused) {
    AutoplayOptions options;
    options.games = 3;
    AutoplaySession session(*engine_, options);
    ASSERT_TRUE(session.Begin());
    // Thirty frames are too few to finish even one of the three games. The running one is still
    // summarised, with the limit as its reason, and the two that never started add no entry.
    const std::vector<GameSummary>& games = session.RunHeadless(30);
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0].capped, "stopped after 30 frames");
    EXPECT_TRUE(session.IsDone());

    AutoplayOptions elsewhere;
    elsewhere.scene = "Nowhere";
    AutoplaySession refused(*engine_, elsewhere);
    EXPECT_FALSE(refused.Begin());
    EXPECT_NE(refused.Error().find("'Nowhere'"), std::string::npos) << refused.Error();
}

// From the splash the bot goes the player's way: it accepts the policy, takes the daily gift, presses
// play, and after each game leaves through the game-over screen's menu button; the run ends in the menu.
TEST_F(AutoplaySessionTest, FromTheSplashEveryGameStartsAndEndsInTheMenu) {
    AutoplayOptions options;
    options.games = 2;
    options.seed = 1;
    options.scene = SplashSceneName;
    std::vector<std::string> scenes;
    // Connected before Begin so that the load of the splash scene is recorded too. The handler
    // writes into the local vector, which is therefore declared first and outlives the connection.
    engine::Connection loads =
        engine_->scenes().OnSceneLoaded.Connect([&](const std::string& name) { scenes.push_back(name); });
    AutoplaySession session(*engine_, options);
    ASSERT_TRUE(session.Begin()) << session.Error();
    const std::vector<GameSummary>& games = session.RunHeadless(60 * 60 * 10);

    EXPECT_TRUE(session.Error().empty()) << session.Error();
    ASSERT_EQ(games.size(), 2u);
    for (const GameSummary& game : games) {
        // No cap is set here, so an empty reason means that the game came to its own end within
        // the frame budget.
        EXPECT_TRUE(game.capped.empty()) << game.capped;
        EXPECT_GT(game.score, 0);
    }
    const std::vector<std::string> expected = {SplashSceneName,   MainMenuSceneName, GameplaySceneName,
                                               MainMenuSceneName, GameplaySceneName, MainMenuSceneName};
    EXPECT_EQ(scenes, expected);
    EXPECT_EQ(engine_->settings().GetInt("PrivacyPolicy"), 1);
    EXPECT_FALSE(engine_->input().GetMouseButton(0));
}

TEST_F(AutoplaySessionTest, BoardDigestFollowsHeightsAndBlockTypes) {
    RegisterTileTemplates(engine_->resources());
    auto* board = engine::GameObject::Create("Board")->AddComponent<Board>();
    board->Size = 4;
    board->Init();
    auto stack = [&](int x, int y, const char* path) {
        engine::GameObject* block = engine_->resources().Instantiate(path);
        board->AddTileContentAt(x, y, block->GetComponent<TileContent>());
    };
    const std::uint64_t empty = AutoplaySession::BoardDigest(*board);
    // Taking the digest twice without a change must give the same value, otherwise the
    // inequalities below would prove nothing.
    EXPECT_EQ(AutoplaySession::BoardDigest(*board), empty);
    stack(1, 0, TilePaths::Regular);
    const std::uint64_t one = AutoplaySession::BoardDigest(*board);
    EXPECT_NE(one, empty);
    stack(1, 0, TilePaths::Bomb);
    const std::uint64_t bombOnTop = AutoplaySession::BoardDigest(*board);
    EXPECT_NE(bombOnTop, one);

    // The same blocks one cell along are a different board.
    auto* other = engine::GameObject::Create("Other")->AddComponent<Board>();
    // Same size and same single regular block as when `one` was taken. Only the cell differs, (0,
    // 1) against (1, 0), so the digest must also tell x from y.
    other->Size = 4;
    other->Init();
    engine::GameObject* block = engine_->resources().Instantiate(TilePaths::Regular);
    other->AddTileContentAt(0, 1, block->GetComponent<TileContent>());
    EXPECT_NE(AutoplaySession::BoardDigest(*other), one);
}

} // namespace
} // namespace tessara
