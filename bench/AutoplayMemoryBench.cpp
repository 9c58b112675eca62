// Peak resident memory of the bot playing 600 frames headless on a fresh data folder, as a player's
// `tessara --headless --autoplay --frames 600` runs it. Headless bot games draw nothing unless a
// screenshot is asked for, so the run is measured twice: as started (null renderer) and with
// --screenshot, which draws every frame with the software renderer into a 1080 x 1920 surface and saves
// the last one. Counters: null_renderer_peak_mb, software_renderer_peak_mb (budget: 34.5).

#include "GameProcess.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using tessara::bench::PeakResidentMbOfGame;
using tessara::bench::ScratchFolder;

// One autoplay run on a folder of its own; the extra arguments are appended.
double PeakOfAutoplay(std::vector<std::string> extra) {
    ScratchFolder data;
    if (data.path().empty()) return -1;
    std::vector<std::string> args = {
        "--headless", "--autoplay", "--frames",  "600",      "--seed",
        "7",          "--data-dir", data.path(), "--assets", TESSARA_SOURCE_ASSETS};
    args.insert(args.end(), extra.begin(), extra.end());
    return PeakResidentMbOfGame(args);
}

void BM_AutoplayPeakMemory(benchmark::State& state) {
    double nullPeak = 0, softwarePeak = 0;
    for (auto _ : state) {
        ScratchFolder shots;
        nullPeak = PeakOfAutoplay({});
        softwarePeak =
            shots.path().empty() ? -1 : PeakOfAutoplay({"--screenshot", shots.path() + "/last.png"});
        if (nullPeak < 0 || softwarePeak < 0) {
            state.SkipWithError("the game did not run to its end");
            return;
        }
    }
    state.counters["null_renderer_peak_mb"] = nullPeak;
    state.counters["software_renderer_peak_mb"] = softwarePeak;
}
BENCHMARK(BM_AutoplayPeakMemory)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
