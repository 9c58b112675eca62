#pragma once
// What the frame benchmarks share: a board in play for the gameplay scene, and the counters that set
// the game against the same frame drawn by SDL alone (ReplayedFrame).

#include <benchmark/benchmark.h>

namespace engine {
class Engine;
}

namespace tessara::bench {

// Puts stacks of up to three blocks on the cells of the loaded gameplay scene's board, so that the
// frame shows a board in play.
void StackBoard(engine::Engine& engine);

// The counters every game-against-bare benchmark prints: both frame times and their ratio.
inline void ReportAgainstBare(benchmark::State& state, double gameSeconds, double bareSeconds) {
    const double n = static_cast<double>(state.iterations());
    state.counters["frame_ms"] = gameSeconds / n * 1e3;
    state.counters["bare_ms"] = bareSeconds / n * 1e3;
    state.counters["ratio_to_bare"] = gameSeconds / bareSeconds;
}

} // namespace tessara::bench
