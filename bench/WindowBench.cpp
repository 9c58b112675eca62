// A windowed gameplay frame against a bare SDL window of the same size drawing the same frame (the
// game's own, recorded once and replayed by plain SDL calls: ReplayedFrame) and presenting it, one of
// each per iteration. Both windows use the renderer SDL picks for
// the display (under Xvfb: "opengl" on llvmpipe). Needs a display: run it under Xvfb where there is
// none (xvfb-run -s "-screen 0 1200x2100x24" build/release/bench/tessara_bench
// --benchmark_filter=Window); without one it is skipped. Counters: frame_ms, bare_ms and
// ratio_to_bare (budget: 1.25).

#include "FrameRecorder.h"
#include "FrameSetup.h"
#include "ReplayedFrame.h"

#include "core/GameRandom.h"
#include "infra/SceneNames.h"
#include "scenes/SceneRegistry.h"

#include "engine/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// A plain SDL window with the renderer SDL picks, as a bare program would open it.
class BareWindow {
public:
    BareWindow(int width, int height) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        window_ =
            SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height, 0);
        if (window_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        if (window_ && !renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    ~BareWindow() {
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    SDL_Renderer* renderer() const { return renderer_; }

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

void BM_WindowFrameAgainstBareWindow(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!display || !*display) && (!wayland || !*wayland)) {
        state.SkipWithError("no display: run under Xvfb (xvfb-run) to measure the window");
        return;
    }
    engine::EngineConfig config;
    config.render = engine::RenderMode::Window;
    config.width = 1080;
    config.height = 1920;
    config.inMemorySettings = true;
    engine::Engine engine(config);
    tessara::bench::FrameRecorder* recorder = nullptr;
    engine.renderer().WrapBackend([&](std::unique_ptr<engine::RenderBackend> inner) {
        auto made = std::make_unique<tessara::bench::FrameRecorder>(std::move(inner));
        recorder = made.get();
        return made;
    });
    engine::RenderBackend& backend = *engine.renderer().backend();
    tessara::GameRandom::Instance().Seed(1);
    tessara::RegisterScenes(engine.scenes());
    engine.scenes().LoadSceneNow(tessara::GameplaySceneName);
    tessara::bench::StackBoard(engine);
    for (int i = 0; i < 120; ++i)
        engine.Step(1.0f / 60);

    BareWindow bare(backend.Width(), backend.Height());
    if (!bare.renderer()) {
        state.SkipWithError((std::string("cannot open a bare window: ") + SDL_GetError()).c_str());
        return;
    }
    recorder->RecordNextFrame();
    engine.Step(1.0f / 60);
    tessara::bench::ReplayedFrame frame(bare.renderer(), *recorder, backend.Width(), backend.Height());
    double gameSeconds = 0, bareSeconds = 0;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        engine.Step(1.0f / 60);
        Clock::time_point middle = Clock::now();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        frame.Draw();
        SDL_RenderPresent(bare.renderer());
        Clock::time_point end = Clock::now();
        gameSeconds += Seconds(start, middle);
        bareSeconds += Seconds(middle, end);
    }
    tessara::bench::ReportAgainstBare(state, gameSeconds, bareSeconds);
    state.counters["width"] = backend.Width();
    state.counters["height"] = backend.Height();
    state.SetLabel(backend.Name());
}
BENCHMARK(BM_WindowFrameAgainstBareWindow)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
