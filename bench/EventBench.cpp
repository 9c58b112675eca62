// Raising an event with eight subscribers (four bound to owners, four to connections) in steady state.
// Counter: allocs_per_raise (budget: 0).

#include "AllocationCounter.h"

#include "engine/Engine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/GameObject.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

struct Subscriber : engine::Component {};

void BM_EventRaise(benchmark::State& state) {
    engine::EngineConfig config;
    config.inMemorySettings = true;
    engine::Engine engine(config);
    engine::Event<int> event;
    long long sum = 0;
    std::vector<engine::Connection> connections;
    for (int i = 0; i < 4; ++i) {
        auto* owner = engine::GameObject::Create("subscriber")->AddComponent<Subscriber>();
        event.Add(*owner, [&sum](int v) { sum += v; });
        connections.push_back(event.Connect([&sum](int v) { sum -= v / 2; }));
    }
    event.Invoke(1); // drops nothing, appends nothing: the list is settled

    std::size_t allocsBefore = tessara::bench::AllocationCount();
    long long raises = 0;
    for (auto _ : state) {
        event.Invoke(static_cast<int>(raises & 7));
        ++raises;
    }
    benchmark::DoNotOptimize(sum);
    state.counters["allocs_per_raise"] =
        static_cast<double>(tessara::bench::AllocationCount() - allocsBefore) / static_cast<double>(raises);
}
BENCHMARK(BM_EventRaise);

} // namespace
