// Frame time of the showcase scene (board, stacks, bomb, 22 generated shapes, title text) at
// 1080x1920 on the off-screen software renderer, against a bare full-screen fill on the same backend
// measured in the same run. Counters: fill_ms, ratio_to_fill (budget: 4) and allocs_per_frame.

#include "AllocationCounter.h"

#include "scenes/SceneRegistry.h"
#include "scenes/ShowcaseScene.h"

#include "engine/Engine.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

engine::EngineConfig OffscreenConfig() {
    engine::EngineConfig c;
    c.render = engine::RenderMode::Offscreen;
    c.width = 1080;
    c.height = 1920;
    c.inMemorySettings = true;
    return c;
}

double SecondsPerFill(engine::RenderBackend& backend, int repetitions) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < repetitions; ++i) {
        backend.Clear({0.1f, 0.2f, 0.3f, 1});
        backend.FillRect(0, 0, backend.Width(), backend.Height(), {0.8f, 0.4f, 0.2f, 1});
        backend.Present();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / repetitions;
}

void BM_ShowcaseFrame(benchmark::State& state) {
    engine::Engine engine(OffscreenConfig());
    tessara::RegisterScenes(engine.scenes());
    engine.scenes().LoadSceneNow(tessara::ShowcaseSceneName);
    for (int i = 0; i < 120; ++i)
        engine.Step(1.0f / 60); // tweens settle, caches fill

    double fill = SecondsPerFill(*engine.renderer().backend(), 50);
    std::size_t allocsBefore = tessara::bench::AllocationCount();
    long long frames = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        engine.Step(1.0f / 60);
        ++frames;
    }
    double perFrame = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                      static_cast<double>(frames);
    state.counters["fill_ms"] = fill * 1e3;
    state.counters["frame_ms"] = perFrame * 1e3;
    state.counters["ratio_to_fill"] = perFrame / fill;
    state.counters["allocs_per_frame"] =
        static_cast<double>(tessara::bench::AllocationCount() - allocsBefore) / static_cast<double>(frames);
    state.counters["triangles"] = engine.renderer().lastFrame().triangles;
}
BENCHMARK(BM_ShowcaseFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
