// The bot statistics: nearest-rank quartiles, the empty-enough rule, and the report's figures over a
// small seeded run in the real gameplay scene.

#include "bot/BotStatistics.h"
#include "scenes/SceneRegistry.h"

#include "engine/Engine.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tessara {
namespace {

// The result is always an element of the list, never an interpolation: the rank is the fraction
// times the count, rounded up. For four values 0.25 gives rank 1, so 10; for one value it gives
// 0.25, rounded up to 1, so 7. An empty list gives 0.
TEST(BotStatistics, QuartilesAreNearestRank) {
    const std::vector<int> four = {10, 20, 30, 40};
    EXPECT_EQ(BotStatistics::Percentile(four, 0.25), 10);
    EXPECT_EQ(BotStatistics::Percentile(four, 0.5), 20);
    EXPECT_EQ(BotStatistics::Percentile(four, 0.75), 30);
    EXPECT_EQ(BotStatistics::Percentile(four, 1.0), 40);
    EXPECT_EQ(BotStatistics::Percentile({7}, 0.25), 7);
    EXPECT_EQ(BotStatistics::Percentile({}, 0.5), 0);
}

TEST(BotStatistics, AnEndedBoardIsEmptyEnoughWithAtLeastHalfItsCellsEmpty) {
    GameSummary game;
    game.boardCells = 64;
    for (auto [empty, expected] : {std::pair{32, true}, {31, false}, {64, true}, {0, false}}) {
        game.emptyCells = empty;
        EXPECT_EQ(BotStatistics::EmptyEnough(game), expected) << empty;
    }
    // Zero of zero cells would pass a plain "at least half" comparison, so a game without a board
    // needs this case of its own.
    game.boardCells = 0;
    game.emptyCells = 0;
    EXPECT_FALSE(BotStatistics::EmptyEnough(game)) << "no board seen";
}

TEST(BotStatistics, TheReportSumsUpASeededRun) {
    const std::filesystem::path dataDir = std::filesystem::temp_directory_path() / "tessara-bot-stats-test";
    // Removes what an interrupted earlier run may have left, so that the games start without saved
    // data.
    std::filesystem::remove_all(dataDir);
    std::vector<GameSummary> games;
    {
        engine::EngineConfig config;
        config.inMemorySettings = true;
        config.dataDir = dataDir.string();
        engine::Engine engine(config);
        RegisterScenes(engine.scenes());
        AutoplayOptions options;
        options.games = 3;
        options.seed = 1;
        options.scene = GameplaySceneName;
        // Declared after the engine it refers to, so it is destroyed first; the enclosing block
        // ends both before the data folder is removed.
        AutoplaySession session(engine, options);
        ASSERT_TRUE(session.Begin()) << session.Error();
        games = session.RunHeadless(60LL * 60 * 60);
    }
    std::filesystem::remove_all(dataDir);
    ASSERT_EQ(games.size(), 3u);
    int emptyEnough = 0;
    for (const GameSummary& game : games) {
        EXPECT_EQ(game.boardCells, 64);
        EXPECT_GE(game.emptyCells, 0);
        EXPECT_LE(game.emptyCells, game.boardCells);
        // Counted here from the summaries, so the report's own figure below is checked against a
        // separate tally.
        emptyEnough += BotStatistics::EmptyEnough(game) ? 1 : 0;
    }
    // The replay regression's games 1 to 3 (seeds 1, 2, 3) scored 1860, 1440 and 1340.
    const std::string report = BotStatistics::Report(games);
    EXPECT_NE(report.find("3 games, seeds 1..3, 0 capped"), std::string::npos) << report;
    // With three sorted scores, Q1 has rank 0.75 rounded up to 1, the median 1.5 to 2 and Q3 2.25
    // to 3, so the quartiles fall on 1340, 1440 and 1860. The mean is 4640 / 3, or 1546.7.
    EXPECT_NE(report.find("min 1340, Q1 1340, median 1440, Q3 1860, max 1860, mean 1546.7"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("stage 3: 3 (100.0%)"), std::string::npos) << report;
    EXPECT_EQ(emptyEnough, 2);
    EXPECT_NE(report.find("empty-enough board: 2 of 3 ended games (66.7%)"), std::string::npos) << report;
    // Bins of 100 from 1300: 1340 and 1440 in the first two, 1860 in the sixth.
    EXPECT_NE(report.find("  1300 -   1399      1 "), std::string::npos) << report;
    EXPECT_NE(report.find("  1800 -   1899      1 "), std::string::npos) << report;
}

} // namespace
} // namespace tessara
