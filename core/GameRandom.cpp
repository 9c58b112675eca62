#include "core/GameRandom.h"

#include <cmath>
#include <limits>

namespace tessara {

GameRandom& GameRandom::Instance() {
    static GameRandom instance;
    return instance;
}

GameRandom::GameRandom() {
    std::random_device device;
    Seed((static_cast<std::uint64_t>(device()) << 32) ^ device());
}

GameRandom::GameRandom(std::uint64_t seed) {
    Seed(seed);
}

void GameRandom::Seed(std::uint64_t seed) {
    seed_ = seed;
    untouched_ = true;
    engine_.seed(seed);
}

std::uint64_t GameRandom::Below(std::uint64_t bound) {
    // Reject the top partial copy of [0, bound) so every value is equally likely.
    const std::uint64_t limit =
        std::numeric_limits<std::uint64_t>::max() - std::numeric_limits<std::uint64_t>::max() % bound;
    untouched_ = false;
    std::uint64_t value;
    do {
        value = engine_();
    } while (value >= limit);
    return value % bound;
}

int GameRandom::Draw(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(Below(span)));
}

float GameRandom::Value() {
    untouched_ = false;
    // The top 24 bits fill a float's mantissa exactly, so the result is uniform and never 1.
    return static_cast<float>(engine_() >> 40) * (1.0f / 16777216.0f);
}

std::uint64_t GameRandom::DrawSeed() {
    untouched_ = false;
    return engine_();
}

float GameRandom::DrawFloat(float minInclusive, float maxExclusive) {
    if (!(maxExclusive > minInclusive)) return minInclusive;
    float v = minInclusive + (maxExclusive - minInclusive) * Value();
    // Rounding can land exactly on the upper end; keep the bound exclusive.
    return v < maxExclusive ? v : std::nextafter(maxExclusive, minInclusive);
}

} // namespace tessara
