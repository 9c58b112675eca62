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
#include <optional>
#include <sstream>
#include <string>

namespace tessara {
namespace {

const std::filesystem::path ExpectedDir =
    std::filesystem::path(TESSARA_TESTS_DIR) / "regression" / "expected";
const std::filesystem::path ExpectedFile = ExpectedDir / "autoplay-seed1.txt";
// The tutorial played by its bot, then the first game.
const std::filesystem::path ExpectedTutorialFile = ExpectedDir / "autoplay-tutorial-seed1.txt";

bool UpdateRequested() {
    const char* value = std::getenv("TESSARA_UPDATE_REGRESSION");
    return value && std::string(value) == "1";
}

// The summary lines of `games` bot games from seed 1, each on a fresh engine state; with `tutorial`
// the tutorial's line comes first. `tutorialRun` receives the tutorial's summary.
std::string PlayGames(int games, bool tutorial = false, std::optional<GameSummary>* tutorialRun = nullptr) {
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
        options.tutorial = tutorial;
        AutoplaySession session(engine, options);
        EXPECT_TRUE(session.Begin()) << session.Error();
        session.RunHeadless(60LL * 60 * 60);
        if (session.TutorialSummary())
            lines += AutoplaySession::FormatSummary(*session.TutorialSummary()) + "\n";
        for (const GameSummary& summary : session.Summaries())
            lines += AutoplaySession::FormatSummary(summary) + "\n";
        if (tutorialRun) *tutorialRun = session.TutorialSummary();
    }
    std::filesystem::remove_all(dataDir);
    return lines;
}

// Compares `actual` with the stored expectation, or rewrites it when asked to.
void ExpectStored(const std::filesystem::path& file, const std::string& actual) {
    ASSERT_FALSE(actual.empty());

    if (UpdateRequested()) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        ASSERT_TRUE(out) << "cannot write " << file;
        out << actual;
        GTEST_SKIP() << "expectation rewritten: " << file << "\n" << actual;
    }

    std::ifstream in(file, std::ios::binary);
    ASSERT_TRUE(in) << "there is no stored expectation " << file
                    << "; create it with TESSARA_UPDATE_REGRESSION=1 (see this file's header)";
    std::stringstream expected;
    expected << in.rdbuf();
    EXPECT_EQ(actual, expected.str())
        << "the seeded bot games no longer play as stored. If the change of behaviour is intended, run "
           "the test with TESSARA_UPDATE_REGRESSION=1 (or scripts/update-regression.sh) and commit "
        << file.filename();
}

TEST(AutoplayRegression, SeededBotGamesMatchTheStoredSummaries) {
    ExpectStored(ExpectedFile, PlayGames(2));
}

// The tutorial's bot finishes every step through the pointer, and the game after it plays exactly
// like a first game without the tutorial.
TEST(AutoplayRegression, TheTutorialRunAndTheGameAfterItMatchTheStoredSummaries) {
    std::optional<GameSummary> tutorial;
    const std::string actual = PlayGames(1, true, &tutorial);
    ASSERT_TRUE(tutorial);
    EXPECT_TRUE(tutorial->capped.empty()) << tutorial->capped;
    EXPECT_EQ(tutorial->stage, 8) << "steps seen";
    const std::string firstGame = PlayGames(1);
    EXPECT_NE(actual.find(firstGame), std::string::npos) << actual << "\nwithout the tutorial:\n"
                                                         << firstGame;
    ExpectStored(ExpectedTutorialFile, actual);
}

} // namespace
} // namespace tessara
