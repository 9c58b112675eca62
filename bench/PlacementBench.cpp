// One placement on an 8x8 board that completes a row and a column at once with a bomb among the
// cleared blocks, with every scene object (cells, blocks, tweens, bus messages), against the same grid
// work done by the rules model alone (core/model) in the same run. Counter: ratio_to_arrays.

#include "core/Board.h"
#include "core/BoardTile.h"
#include "core/Shape.h"
#include "core/TileContent.h"
#include "core/TileTemplates.h"
#include "core/data/ShapeData.h"
#include "core/model/BombRange.h"
#include "core/model/LineClear.h"
#include "core/model/Placement.h"

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

using namespace tessara;
constexpr int N = 8;

// Row 3 and column 5 full except their crossing (5, 3); a bomb tops the stack at (1, 3).
bool InLines(int x, int y) {
    return (y == 3 || x == 5) && !(x == 5 && y == 3);
}

Board* BuildBoard(engine::Engine& engine) {
    RegisterTileTemplates(engine.resources());
    auto* board = engine::GameObject::Create("Board")->AddComponent<Board>();
    board->Size = N;
    board->Init();
    for (int x = 0; x < N; ++x)
        for (int y = 0; y < N; ++y) {
            if (!InLines(x, y)) continue;
            bool bomb = x == 1 && y == 3;
            auto* block = engine.resources()
                              .Instantiate(bomb ? TilePaths::Bomb : TilePaths::Regular)
                              ->GetComponent<TileContent>();
            board->AddTileContentAt(x, y, block);
        }
    return board;
}

Shape* SingleCellShape(Board* board) {
    auto data = std::make_shared<ShapeData>();
    data->name = "Single";
    data->baseCoordinates = {{0, 0}};
    auto* shape = engine::GameObject::Create("Shape")->AddComponent<Shape>();
    shape->Init(data, {TilePaths::Regular}, board);
    return shape;
}

// The same move on the rules model alone: the drop, the full lines by lowest stack, the clear, and
// the wipe of the bomb's range.
model::BoardGrid PlainStart() {
    model::BoardGrid start(N);
    for (int x = 0; x < N; ++x)
        for (int y = 0; y < N; ++y)
            if (InLines(x, y))
                start.Push({x, y}, x == 1 && y == 3 ? model::BlockType::Bomb : model::BlockType::Regular);
    return start;
}

int PlainMove(model::BoardGrid& b, int px, int py) {
    static const model::Footprint dot{{{0, 0}}, {{model::BlockType::Regular}}};
    const model::TouchedLines lines = model::Place(b, dot, {px, py});
    const model::ClearResult clear = model::ApplyClear(b, model::FindClears(b, lines.rows, lines.columns));
    int cleared = clear.countedCells;
    for (const model::RemovedBlock& bomb : clear.specials)
        for (GridCoord cell : model::BombRange(b, bomb.cell, 1, 1))
            cleared += static_cast<int>(b.TakeAll(cell).size());
    return cleared;
}

double SecondsPerPlainMove(int repetitions) {
    const model::BoardGrid start = PlainStart();
    int sink = 0;
    auto begin = std::chrono::steady_clock::now();
    for (int i = 0; i < repetitions; ++i) {
        model::BoardGrid b = start;
        benchmark::DoNotOptimize(b);
        sink += PlainMove(b, 5, 3);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(sink);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count() / repetitions;
}

void BM_PlacementWithSceneObjects(benchmark::State& state) {
    engine::EngineConfig config;
    config.inMemorySettings = true;
    engine::Engine engine(config);
    double seconds = 0;
    long long placements = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Board* board = BuildBoard(engine);
        Shape* shape = SingleCellShape(board);
        engine.Step(1.0f / 60);
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        board->GetTileAt(5, 3)->PlaceShape(shape); // place, clear both lines, set off the bomb
        engine.Step(1.0f / 60);                    // the frame that follows: reports, deferred work
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++placements;
        benchmark::DoNotOptimize(board->NumberOfPlacedTiles());
        state.PauseTiming();
        engine.world().DestroyAll();
        state.ResumeTiming();
    }
    double perPlacement = seconds / static_cast<double>(placements);
    double plain = SecondsPerPlainMove(200000);
    state.counters["placement_us"] = perPlacement * 1e6;
    state.counters["plain_us"] = plain * 1e6;
    state.counters["ratio_to_arrays"] = perPlacement / plain;
}
BENCHMARK(BM_PlacementWithSceneObjects)->Unit(benchmark::kMicrosecond);

void BM_PlacementOnRulesModel(benchmark::State& state) {
    const model::BoardGrid start = PlainStart();
    for (auto _ : state) {
        model::BoardGrid b = start;
        benchmark::DoNotOptimize(PlainMove(b, 5, 3));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlacementOnRulesModel)->Unit(benchmark::kMicrosecond);

} // namespace
