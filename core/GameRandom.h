#pragma once
// The game's one source of randomness. Every random draw of the game (shape pool, difficulty,
// raised blocks, top-block types, ...) goes through the single process-wide instance, so a run
// started with a fixed seed (the --seed option, the tests, the replayed bot game) repeats exactly.
//
// The draws are built on std::mt19937_64, whose output sequence is fixed by the C++ standard, with
// our own range reduction (the standard distributions differ between library vendors), so a seed
// gives the same game on every platform and compiler.

#include <cstdint>
#include <random>

namespace tessara {

class GameRandom {
public:
    // The process-wide instance. Until Seed is called it is seeded from the operating system.
    static GameRandom& Instance();

    // Restarts the sequence: the same seed always yields the same draws.
    void Seed(std::uint64_t seed);
    std::uint64_t CurrentSeed() const { return seed_; }
    // Nothing has been drawn since the last Seed: the next draw is the seed's first.
    bool Untouched() const { return untouched_; }

    // Uniform integer in [minInclusive, maxExclusive). An empty range (max <= min) yields min and
    // consumes no randomness, so callers may pass the size of an empty list without a guard.
    int Draw(int minInclusive, int maxExclusive);
    // Uniform float in [minInclusive, maxExclusive); an empty range yields min.
    float DrawFloat(float minInclusive, float maxExclusive);
    // Uniform float in [0, 1).
    float Value();
    // A full 64-bit draw, for seeding a later game from this sequence.
    std::uint64_t DrawSeed();

    // Shorthands for the instance, for call sites that read as a plain draw.
    static int Range(int minInclusive, int maxExclusive) {
        return Instance().Draw(minInclusive, maxExclusive);
    }
    static float Range(float minInclusive, float maxExclusive) {
        return Instance().DrawFloat(minInclusive, maxExclusive);
    }

    GameRandom();
    explicit GameRandom(std::uint64_t seed);

private:
    // Uniform integer in [0, bound) without modulo bias; bound > 0.
    std::uint64_t Below(std::uint64_t bound);

    std::mt19937_64 engine_;
    std::uint64_t seed_ = 0;
    bool untouched_ = true;
};

} // namespace tessara
