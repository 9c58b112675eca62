// The cost of the frame loop itself: an idle frame of the gameplay scene (board, tray, boosters, HUD;
// nobody touching it) on the null renderer against an empty frame of an engine with no objects,
// measured in the same run. Counters: idle_us, empty_us and ratio_to_empty.

#include "core/GameRandom.h"
#include "infra/SceneNames.h"
#include "scenes/SceneRegistry.h"

#include "engine/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;
constexpr float Frame = 1.0f / 60;

engine::EngineConfig NullConfig() {
    engine::EngineConfig c;
    c.render = engine::RenderMode::Null;
    c.inMemorySettings = true;
    return c;
}

double SecondsPerFrame(engine::Engine& engine, int frames) {
    Clock::time_point start = Clock::now();
    for (int i = 0; i < frames; ++i)
        engine.Step(Frame);
    return std::chrono::duration<double>(Clock::now() - start).count() / frames;
}

void BM_IdleGameplayFrameAgainstEmptyFrame(benchmark::State& state) {
    constexpr int Frames = 2000;
    double idle = 0, empty = 0;
    int objects = 0, updates = 0;
    for (auto _ : state) {
        {
            engine::Engine engine(NullConfig());
            SecondsPerFrame(engine, 100);
            empty += SecondsPerFrame(engine, Frames);
        }
        engine::Engine engine(NullConfig());
        tessara::GameRandom::Instance().Seed(1);
        tessara::RegisterScenes(engine.scenes());
        engine.scenes().LoadSceneNow(tessara::GameplaySceneName);
        SecondsPerFrame(engine, 300); // entrance tweens and the first routines finish
        idle += SecondsPerFrame(engine, Frames);
        objects = engine.world().Count();
        updates = static_cast<int>(engine.world().updates().size());
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["idle_us"] = idle / n * 1e6;
    state.counters["empty_us"] = empty / n * 1e6;
    state.counters["ratio_to_empty"] = idle / empty;
    state.counters["objects"] = objects;
    state.counters["updating"] = updates;
}
BENCHMARK(BM_IdleGameplayFrameAgainstEmptyFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
