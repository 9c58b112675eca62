#pragma once
// Random draws for looks only (decoration colours, line polygons), kept apart from the game's seeded
// draws so that decoration never changes which shapes a seeded game is offered.

#include <random>

namespace tessara {

class VisualRandom {
public:
    // A uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(Engine());
    }

private:
    static std::minstd_rand& Engine() {
        static std::minstd_rand engine{std::random_device{}()};
        return engine;
    }
};

} // namespace tessara
