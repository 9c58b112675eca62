// One placement on an 8x8 board that completes a row and a column at once with a bomb among the
// cleared blocks, with every scene object (cells, blocks, tweens, bus messages), against the same grid
// work done on plain arrays in the same run. Counter: ratio_to_arrays.

#include "core/Board.h"
#include "core/BoardTile.h"
#include "core/Shape.h"
#include "core/TileContent.h"
#include "core/TileTemplates.h"
#include "core/data/ShapeData.h"

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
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

// The same move on plain arrays: stack heights, full-line detection by smallest stack, the clear, and
// the bomb's 3x3 wipe.
struct PlainBoard {
    std::array<std::array<int, N>, N> height{};
    std::array<std::array<bool, N>, N> bombTop{};
};

int PlainMove(PlainBoard& b, int px, int py) {
    b.height[px][py] += 1;
    int cleared = 0;
    std::array<int, N> rowClear{}, columnClear{};
    for (int y = 0; y < N; ++y) {
        int lowest = 1 << 30;
        for (int x = 0; x < N; ++x)
            lowest = std::min(lowest, b.height[x][y]);
        rowClear[y] = lowest;
    }
    for (int x = 0; x < N; ++x) {
        int lowest = 1 << 30;
        for (int y = 0; y < N; ++y)
            lowest = std::min(lowest, b.height[x][y]);
        columnClear[x] = lowest;
    }
    std::array<std::array<bool, N>, N> bombs{};
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N && rowClear[y] > 0; ++x) {
            if (b.bombTop[x][y] && b.height[x][y] <= rowClear[y]) bombs[x][y] = true;
            b.height[x][y] -= rowClear[y];
            cleared += rowClear[y];
        }
    for (int x = 0; x < N; ++x)
        for (int y = 0; y < N && columnClear[x] > 0; ++y) {
            int amount = std::min(columnClear[x], b.height[x][y]);
            b.height[x][y] -= amount;
            cleared += amount;
        }
    for (int x = 0; x < N; ++x)
        for (int y = 0; y < N; ++y) {
            if (!bombs[x][y]) continue;
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy) {
                    int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= N || ny >= N) continue;
                    cleared += b.height[nx][ny];
                    b.height[nx][ny] = 0;
                }
        }
    return cleared;
}

PlainBoard PlainStart() {
    PlainBoard start;
    for (int x = 0; x < N; ++x)
        for (int y = 0; y < N; ++y)
            start.height[x][y] = InLines(x, y) ? 1 : 0;
    start.bombTop[1][3] = true;
    return start;
}

double SecondsPerPlainMove(int repetitions) {
    const PlainBoard start = PlainStart();
    int sink = 0;
    auto begin = std::chrono::steady_clock::now();
    for (int i = 0; i < repetitions; ++i) {
        PlainBoard b = start;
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

void BM_PlacementOnPlainArrays(benchmark::State& state) {
    const PlainBoard start = PlainStart();
    for (auto _ : state) {
        PlainBoard b = start;
        benchmark::DoNotOptimize(PlainMove(b, 5, 3));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlacementOnPlainArrays)->Unit(benchmark::kMicrosecond);

} // namespace
