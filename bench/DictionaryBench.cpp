// Reading a stored booster-time dictionary whose keys repeat: the lists are paired and the duplicates
// dropped in one pass, so the cost per stored entry stays the same from ten thousand to a million.
// Compare "per_entry" across the three sizes.

#include "persistence/PlayerData.h"

#include "engine/platform/JsonRecord.h"
#include "engine/platform/Log.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// {"keys":[0,1,2,0,1,2,...],"values":["2026-12-23 10:00:00",...]}: every key stored over and over.
std::string RepeatedKeys(long entries) {
    std::string keys = "[", values = "[";
    for (long i = 0; i < entries; ++i) {
        if (i) {
            keys += ',';
            values += ',';
        }
        keys += std::to_string(i % 3);
        values += "\"2026-12-23 10:00:00\"";
    }
    return R"({"keys":)" + keys + R"(],"values":)" + values + "]}";
}

void BM_RepeatedBoosterTimes(benchmark::State& state) {
    const std::string text = RepeatedKeys(state.range(0));
    // One warning per read is expected; keep it off the benchmark's output.
    const engine::LogLevel echo = engine::Log::EchoLevel();
    engine::Log::SetEchoLevel(engine::LogLevel::Exception);
    for (auto _ : state) {
        const engine::Json json = engine::Json::parse(text);
        tessara::PlayerData::BoosterUsedDictionary times;
        times.Read(engine::JsonReader(json));
        benchmark::DoNotOptimize(times.Count());
    }
    engine::Log::SetEchoLevel(echo);
    // Seconds per entry, shown by the benchmark library with an SI prefix (n for nanoseconds).
    state.counters["per_entry"] =
        benchmark::Counter(static_cast<double>(state.range(0)),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RepeatedBoosterTimes)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

} // namespace
