// A new game's seed: the daily request first, then the command line's seed once, then the seed the
// generator already holds when nothing was drawn from it, else a seed drawn from it - so a run from
// one seed gives the same seeds game after game.

#include "core/GameSeed.h"
#include "core/GameRandom.h"
#include "persistence/DailyChallenge.h"

#include <gtest/gtest.h>

namespace tessara {
namespace {

class GameSeedTest : public ::testing::Test {
protected:
    void TearDown() override {
        GameSeed::ClearNext();
        DailyChallenge::TakeRequest();
    }
    GameRandom& random = GameRandom::Instance();
};

TEST_F(GameSeedTest, AnUntouchedGeneratorKeepsItsSeedAndATouchedOneSeedsTheNextGameFromItself) {
    random.Seed(77);
    EXPECT_EQ(GameSeed::BeginNewGame().seed, 77u);
    EXPECT_TRUE(random.Untouched());
    const int firstDraw = random.Draw(0, 1000000);

    // The same run again gives the same second game.
    std::uint64_t seconds[2];
    for (std::uint64_t& second : seconds) {
        random.Seed(77);
        EXPECT_EQ(random.Draw(0, 1000000), firstDraw);
        second = GameSeed::BeginNewGame().seed;
        EXPECT_EQ(random.CurrentSeed(), second);
        EXPECT_TRUE(random.Untouched()) << "the game starts from its seed's first draw";
    }
    EXPECT_EQ(seconds[0], seconds[1]);
    EXPECT_NE(seconds[0], 77u);
}

TEST_F(GameSeedTest, TheDailyRequestComesBeforeTheCommandLineSeedWhichIsUsedOnce) {
    random.Seed(5);
    random.Draw(0, 10);
    GameSeed::SetNext(1234);
    DailyChallenge::Request("2026-12-23");
    const GameSeed::Choice daily = GameSeed::BeginNewGame();
    EXPECT_EQ(daily.seed, DailyChallenge::SeedFor("2026-12-23"));
    EXPECT_EQ(daily.dailyDate, "2026-12-23");

    random.Draw(0, 10);
    const GameSeed::Choice given = GameSeed::BeginNewGame();
    EXPECT_EQ(given.seed, 1234u);
    EXPECT_TRUE(given.dailyDate.empty());
    random.Draw(0, 10);
    EXPECT_NE(GameSeed::BeginNewGame().seed, 1234u);
}

} // namespace
} // namespace tessara
