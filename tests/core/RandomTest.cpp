/*
 * Checks the game's random source: the same seed gives the same sequence, integer and float draws
 * stay inside their half-open ranges, and the static Range draws from the one shared instance.
 * Most tests compare a generator with a second one built from the same seed, so a draw too many or
 * too few shows up as a different sequence.
 */
#include "core/GameRandom.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace tessara {
namespace {

std::vector<int> Draws(GameRandom& random, int count, int a, int b) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i)
        out.push_back(random.Draw(a, b));
    return out;
}

TEST(RandomTest, SameSeedRepeatsTheSequenceAndReseedingRestartsIt) {
    GameRandom first(42), second(42), other(43);
    std::vector<int> a = Draws(first, 50, 0, 1000);
    EXPECT_EQ(a, Draws(second, 50, 0, 1000));
    EXPECT_NE(a, Draws(other, 50, 0, 1000));
    first.Seed(42);
    EXPECT_EQ(a, Draws(first, 50, 0, 1000));
    EXPECT_EQ(first.CurrentSeed(), 42u);
}

TEST(RandomTest, IntegerDrawCoversItsRangeWithTheUpperBoundExcluded) {
    struct Case {
        int a, b;
    };
    // The widest range here has five values, -3 to 1, so 500 draws are ample to meet each one, and
    // the fixed seed makes the result repeatable.
    for (Case c : {Case{0, 1}, Case{0, 4}, Case{-3, 2}, Case{5, 9}}) {
        GameRandom random(7);
        std::set<int> seen;
        for (int i = 0; i < 500; ++i) {
            int v = random.Draw(c.a, c.b);
            ASSERT_GE(v, c.a);
            ASSERT_LT(v, c.b);
            seen.insert(v);
        }
        EXPECT_EQ(static_cast<int>(seen.size()), c.b - c.a) << c.a << ".." << c.b;
    }
}

TEST(RandomTest, EmptyRangeYieldsItsLowerBoundWithoutConsumingADraw) {
    GameRandom random(3), reference(3);
    EXPECT_EQ(random.Draw(5, 5), 5);
    // Reversed bounds count as empty too and give the first argument.
    EXPECT_EQ(random.Draw(5, 2), 5);
    EXPECT_EQ(random.DrawFloat(1.5f, 1.5f), 1.5f);
    // The reference has drawn nothing yet, so the sequences agree only if the three empty draws
    // left the generator's state alone.
    EXPECT_EQ(Draws(random, 10, 0, 100), Draws(reference, 10, 0, 100));
}

TEST(RandomTest, FloatDrawsStayInsideTheirHalfOpenRange) {
    GameRandom random(11);
    for (int i = 0; i < 1000; ++i) {
        float v = random.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
        float f = random.DrawFloat(-2.0f, 3.0f);
        ASSERT_GE(f, -2.0f);
        ASSERT_LT(f, 3.0f);
    }
}

TEST(RandomTest, TheInstanceIsOneSharedSource) {
    // Seeding first makes the outcome independent of what other tests drew from the shared
    // instance.
    GameRandom::Instance().Seed(99);
    // The very wide range makes a match by chance unlikely.
    int viaRange = GameRandom::Range(0, 1 << 30);
    GameRandom reference(99);
    EXPECT_EQ(viaRange, reference.Draw(0, 1 << 30));
    EXPECT_EQ(&GameRandom::Instance(), &GameRandom::Instance());
}

} // namespace
} // namespace tessara
