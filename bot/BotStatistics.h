#pragma once
// The bot statistics command (`tessara --bot-stats N [--seed S]`): the autoplay bot plays N seeded
// games headless in the real gameplay scene, through the same input path as --autoplay (game i plays
// with seed S + i), and one report sums them up: the distribution of scores (minimum, quartiles,
// maximum, mean and a histogram), the stages reached, and how often a game ended - no offered shape
// fitting anywhere in any orientation - on an empty-enough board, one with at least half of its cells
// (holes not counted) holding no block. Quartiles are nearest-rank: the value at rank ceil(p * n) of
// the sorted scores.

#include "bot/AutoplaySession.h"

#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace tessara {

class BotStatistics {
public:
    BotStatistics() = delete;

    // Bars of the histogram: the bin width is a multiple of 100 that gives at most this many bins.
    static constexpr int MaxBins = 12;
    static constexpr int BarWidth = 50;

    // An ended board is empty enough when at least half of its cells are empty.
    static bool EmptyEnough(const GameSummary& game) {
        return game.boardCells > 0 && game.emptyCells * 2 >= game.boardCells;
    }
    // Nearest-rank percentile (0 < p <= 1) of sorted values; 0 for none.
    static int Percentile(const std::vector<int>& sorted, double p);
    // The report over `games` (capped games are counted and left out of the end-board figure).
    static std::string Report(const std::vector<GameSummary>& games);

    // Plays command.games games and prints the report to standard output; the exit code.
    static int Run(engine::Engine& engine, const AutoplayCommand& command);
};

} // namespace tessara
