// Replay regression: seeded bot games in the real gameplay scene, played headless with fixed 1/60 s
// frames, must give exactly the stored summaries (score, moves, turns, stage, duration, board digest)
// in tests/regression/expected/. Any change of game behaviour - shape generation, placement, clearing,
// scoring, stages, timings - shows up here as a changed line.
//
// When a change of behaviour is intended, rewrite the expectation and commit it with the change:
//
//     TESSARA_UPDATE_REGRESSION=1 <build>/tests/tessara_tests --gtest_filter='AutoplayRegression*'
//
// or scripts/update-regression.sh, which does the same for a build folder.

#include "bot/AutoplaySession.h"
#include "scenes/SceneRegistry.h"

#include "engine/Engine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace tessara {
namespace {

const std::filesystem::path ExpectedFile =
    std::filesystem::path(TESSARA_TESTS_DIR) / "regression" / "expected" / "autoplay-seed1.txt";

bool UpdateRequested() {
    const char* value = std::getenv("TESSARA_UPDATE_REGRESSION");
    return value && std::string(value) == "1";
}

// The summary lines of `games` bot games from seed 1, each on a fresh engine state.
std::string PlayGames(int games) {
    const std::filesystem::path dataDir = std::filesystem::temp_directory_path() / "tessara-regression";
    std::filesystem::remove_all(dataDir);
    std::string lines;
    {
        engine::EngineConfig config;
        config.inMemorySettings = true;
        config.dataDir = dataDir.string();
        engine::Engine engine(config);
        RegisterScenes(engine.scenes());
        AutoplayOptions options;
        options.games = games;
        options.seed = 1;
        options.scene = GameplaySceneName;
        AutoplaySession session(engine, options);
        EXPECT_TRUE(session.Begin()) << session.Error();
        for (const GameSummary& summary : session.RunHeadless(60LL * 60 * 60))
            lines += AutoplaySession::FormatSummary(summary) + "\n";
    }
    std::filesystem::remove_all(dataDir);
    return lines;
}

TEST(AutoplayRegression, SeededBotGamesMatchTheStoredSummaries) {
    const std::string actual = PlayGames(2);
    ASSERT_FALSE(actual.empty());

    if (UpdateRequested()) {
        std::ofstream out(ExpectedFile, std::ios::binary | std::ios::trunc);
        ASSERT_TRUE(out) << "cannot write " << ExpectedFile;
        out << actual;
        GTEST_SKIP() << "expectation rewritten: " << ExpectedFile << "\n" << actual;
    }

    std::ifstream in(ExpectedFile, std::ios::binary);
    ASSERT_TRUE(in) << "there is no stored expectation " << ExpectedFile
                    << "; create it with TESSARA_UPDATE_REGRESSION=1 (see this file's header)";
    std::stringstream expected;
    expected << in.rdbuf();
    EXPECT_EQ(actual, expected.str())
        << "the seeded bot games no longer play as stored. If the change of behaviour is intended, run "
           "the test with TESSARA_UPDATE_REGRESSION=1 (or scripts/update-regression.sh) and commit "
        << ExpectedFile.filename();
}

} // namespace
} // namespace tessara
