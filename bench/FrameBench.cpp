// Frames on the off-screen software renderer at 1080x1920.
//
// BM_GameplayFrameAgainstBareSdl: a frame of the gameplay scene (board, stacks, tray, booster models,
// HUD text) against the same frame drawn by SDL alone, one of each per iteration so that both see the
// same machine. The bare frame is the game's own frame recorded once (every triangle, fill and texture
// the game sent) and replayed by plain SDL calls (ReplayedFrame). Counters: frame_ms, bare_ms and
// ratio_to_bare (budget: 1.1).
//
// BM_ShowcaseFrame: the showcase scene (board, stacks, bomb, one shape of each definition, title
// text) against a bare full-screen fill on the same backend measured in the same run. Counters:
// fill_ms, ratio_to_fill (budget: 4) and allocs_per_frame.

#include "AllocationCounter.h"
#include "FrameRecorder.h"
#include "FrameSetup.h"
#include "ReplayedFrame.h"

#include "core/GameRandom.h"
#include "infra/SceneNames.h"
#include "scenes/SceneRegistry.h"
#include "scenes/ShowcaseScene.h"

#include "engine/Engine.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr float Frame = 1.0f / 60;

double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

engine::EngineConfig OffscreenConfig() {
    engine::EngineConfig c;
    c.render = engine::RenderMode::Offscreen;
    c.width = 1080;
    c.height = 1920;
    c.inMemorySettings = true;
    return c;
}

double SecondsPerFill(engine::RenderBackend& backend, int repetitions) {
    auto start = Clock::now();
    for (int i = 0; i < repetitions; ++i) {
        backend.Clear({0.1f, 0.2f, 0.3f, 1});
        backend.FillRect(0, 0, backend.Width(), backend.Height(), {0.8f, 0.4f, 0.2f, 1});
        backend.Present();
    }
    return Seconds(start, Clock::now()) / repetitions;
}

// SDL's software renderer on a surface of its own, as a bare program headless would draw.
class BareSurface {
public:
    BareSurface(int width, int height)
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer_(surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr) {}
    ~BareSurface() {
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    SDL_Renderer* renderer() const { return renderer_; }

private:
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
};

void BM_GameplayFrameAgainstBareSdl(benchmark::State& state) {
    engine::Engine engine(OffscreenConfig());
    // In front of the game's backend before anything makes a texture, so that it knows every one.
    tessara::bench::FrameRecorder* recorder = nullptr;
    engine.renderer().WrapBackend([&](std::unique_ptr<engine::RenderBackend> inner) {
        auto made = std::make_unique<tessara::bench::FrameRecorder>(std::move(inner));
        recorder = made.get();
        return made;
    });
    tessara::GameRandom::Instance().Seed(1);
    tessara::RegisterScenes(engine.scenes());
    engine.scenes().LoadSceneNow(tessara::GameplaySceneName);
    tessara::bench::StackBoard(engine);
    for (int i = 0; i < 120; ++i)
        engine.Step(Frame); // the scene's entrance tweens settle, text caches fill
    BareSurface bare(1080, 1920);
    if (!bare.renderer()) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    recorder->RecordNextFrame();
    engine.Step(Frame);
    tessara::bench::ReplayedFrame frame(bare.renderer(), *recorder, 1080, 1920);
    // How far the replay is from the game's picture: pixels with any channel off by more than 2.
    frame.Draw();
    std::vector<std::uint8_t> game, replayed(1080 * 1920 * 4);
    engine.renderer().backend()->ReadPixels(game);
    SDL_RenderReadPixels(bare.renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, replayed.data(), 1080 * 4);
    int differing = 0;
    for (size_t i = 0; i + 4 <= game.size() && i + 4 <= replayed.size(); i += 4)
        for (size_t k = 0; k < 3; ++k)
            if (std::abs(game[i + k] - replayed[i + k]) > 2) {
                ++differing;
                break;
            }

    double gameSeconds = 0, bareSeconds = 0;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        engine.Step(Frame);
        Clock::time_point middle = Clock::now();
        frame.Draw();
        SDL_RenderPresent(bare.renderer());
        Clock::time_point end = Clock::now();
        gameSeconds += Seconds(start, middle);
        bareSeconds += Seconds(middle, end);
    }
    tessara::bench::ReportAgainstBare(state, gameSeconds, bareSeconds);
    state.counters["triangles"] = engine.renderer().lastFrame().triangles;
    state.counters["bare_triangles"] = frame.triangles();
    state.counters["bare_rects"] = frame.rectangles();
    state.counters["bare_calls"] = frame.calls();
    state.counters["bare_pixels_off"] = differing;
}
BENCHMARK(BM_GameplayFrameAgainstBareSdl)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_ShowcaseFrame(benchmark::State& state) {
    engine::Engine engine(OffscreenConfig());
    tessara::RegisterScenes(engine.scenes());
    engine.scenes().LoadSceneNow(tessara::ShowcaseSceneName);
    for (int i = 0; i < 120; ++i)
        engine.Step(Frame); // tweens settle, caches fill

    double fill = SecondsPerFill(*engine.renderer().backend(), 50);
    std::size_t allocsBefore = tessara::bench::AllocationCount();
    long long frames = 0;
    auto start = Clock::now();
    for (auto _ : state) {
        engine.Step(Frame);
        ++frames;
    }
    double perFrame = Seconds(start, Clock::now()) / static_cast<double>(frames);
    state.counters["fill_ms"] = fill * 1e3;
    state.counters["frame_ms"] = perFrame * 1e3;
    state.counters["ratio_to_fill"] = perFrame / fill;
    state.counters["allocs_per_frame"] =
        static_cast<double>(tessara::bench::AllocationCount() - allocsBefore) / static_cast<double>(frames);
    state.counters["triangles"] = engine.renderer().lastFrame().triangles;
}
BENCHMARK(BM_ShowcaseFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
