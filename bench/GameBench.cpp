// Whole games and whole moves in the real gameplay scene.
//
// BM_BotGame plays one seeded bot game headless (null renderer, fixed 1/60 s frames) per iteration
// and reports moves per second of wall time.
//
// BM_MoveAgainstGrid times one complete move in the scene - the drop and line clear on the board with
// its events and messages, the score pass one frame later, and the tray's scan of every offered shape
// - against the same work on the rules model alone (drop, clear by lowest stack, chunked scoring, scan
// of three footprints in four orientations) measured in the same run. The scene's move needs one frame
// for its score pass, so the cost of an idle frame of the scene is measured too and taken off.
// Counters: move_us, idle_frame_us, grid_us and ratio_to_arrays.

#include "bot/AutoplaySession.h"
#include "bot/MoveChooser.h"
#include "core/Board.h"
#include "core/GameRandom.h"
#include "core/Shape.h"
#include "core/ShapeTray.h"
#include "core/TileContent.h"
#include "core/TileTemplates.h"
#include "core/data/ShapeData.h"
#include "core/model/Placement.h"
#include "core/model/QuarterTurn.h"
#include "scenes/SceneRegistry.h"

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <memory>

namespace {

using namespace tessara;
using Clock = std::chrono::steady_clock;
constexpr float Frame = 1.0f / 60;

double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// A headless engine on a private data folder with the game's scenes registered.
class BenchEngine {
public:
    BenchEngine() : dataDir_(std::filesystem::temp_directory_path() / "tessara-game-bench") {
        std::filesystem::remove_all(dataDir_);
        engine::EngineConfig config;
        config.inMemorySettings = true;
        config.dataDir = dataDir_.string();
        engine_ = std::make_unique<engine::Engine>(config);
        RegisterScenes(engine_->scenes());
    }
    ~BenchEngine() {
        engine_.reset();
        std::filesystem::remove_all(dataDir_);
    }
    engine::Engine& operator*() { return *engine_; }
    engine::Engine* operator->() { return engine_.get(); }

private:
    std::filesystem::path dataDir_;
    std::unique_ptr<engine::Engine> engine_;
};

void BM_BotGame(benchmark::State& state) {
    double moves = 0, frames = 0;
    for (auto _ : state) {
        BenchEngine engine;
        AutoplayOptions options;
        options.seed = 1;
        AutoplaySession session(*engine, options);
        if (!session.Begin()) {
            state.SkipWithError(session.Error().c_str());
            return;
        }
        for (const GameSummary& game : session.RunHeadless(60LL * 60 * 60)) {
            moves += game.moves;
            frames += static_cast<double>(game.frames);
        }
    }
    state.counters["moves"] = benchmark::Counter(moves, benchmark::Counter::kAvgIterations);
    state.counters["moves_per_second"] = benchmark::Counter(moves, benchmark::Counter::kIsRate);
    state.counters["frames_per_second"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BotGame)->Unit(benchmark::kMillisecond)->Iterations(2);

// The rules-model version of a move: drop a dot that completes row 0, clear, score the cleared tiles
// in chunks of four with a growing multiplier, and scan three footprints in four orientations.
struct PlainMove {
    model::BoardGrid start{8};
    std::array<std::array<std::vector<GridCoord>, 4>, 3> scanShapes;

    PlainMove() {
        for (int x = 0; x < 7; ++x)
            start.Push({x, 0}, model::BlockType::Regular);
        const std::array<std::vector<GridCoord>, 3> shapes{
            std::vector<GridCoord>{{0, 0}, {1, 0}, {2, 0}}, std::vector<GridCoord>{{0, 0}, {0, 1}, {1, 1}},
            std::vector<GridCoord>{{0, 0}, {1, 0}, {0, 1}, {1, 1}}};
        for (std::size_t s = 0; s < shapes.size(); ++s) {
            std::vector<GridCoord> turned = shapes[s];
            for (std::size_t r = 0; r < 4; ++r) {
                scanShapes[s][r] = turned;
                for (GridCoord& c : turned)
                    c = model::TurnOffset(TurnDirection::Left, c);
            }
        }
    }

    int Run() const {
        int tiles = 0;
        const model::BoardGrid after =
            MoveChooser::Drop(start, {{{0, 0}}, {{model::BlockType::Regular}}}, {7, 0}, &tiles);
        tiles *= after.Size();
        int score = 0, multiplier = 1;
        for (int left = tiles; left > 0; left -= 4, ++multiplier)
            score += std::min(left, 4) * 5 * multiplier;
        int playable = 0;
        for (const auto& orientations : scanShapes) {
            bool fits = false;
            for (int x = 0; x < after.Size() && !fits; ++x)
                for (int y = 0; y < after.Size() && !fits; ++y)
                    for (const std::vector<GridCoord>& f : orientations)
                        fits = fits || model::CanPlace(after, f, {x, y});
            playable += fits ? 1 : 0;
        }
        return score + playable;
    }
};

void BM_MoveAgainstGrid(benchmark::State& state) {
    BenchEngine engine;
    GameRandom::Instance().Seed(1);
    engine->scenes().LoadSceneNow(GameplaySceneName);
    engine->Advance(0.1);
    Board* board = engine->world().FindObjectOfType<Board>();
    ShapeTray* tray = engine->world().FindObjectOfType<ShapeTray>();
    if (!board || !tray) {
        state.SkipWithError("the gameplay scene has no board or tray");
        return;
    }
    auto dot = std::make_shared<ShapeData>();
    dot->name = "Dot";
    dot->baseCoordinates = {{0, 0}};
    const PlainMove plain;

    double moveSeconds = 0, idleSeconds = 0, gridSeconds = 0;
    for (auto _ : state) {
        // Set-up, untimed: seven blocks on row 0 and a fresh one-cell shape; the previous move's
        // removal animations finish first.
        state.PauseTiming();
        engine->Advance(0.6);
        for (int x = 0; x < 7; ++x)
            board->AddTileContentAt(
                x, 0, engine->resources().Instantiate(TilePaths::Regular)->GetComponent<TileContent>());
        auto* shape = engine::GameObject::Create("BenchDot")->AddComponent<Shape>();
        shape->Init(dot, {TilePaths::Regular}, board);
        Clock::time_point idleStart = Clock::now();
        engine->Step(Frame);
        idleSeconds += Seconds(idleStart, Clock::now());
        state.ResumeTiming();

        Clock::time_point start = Clock::now();
        board->PlaceShapeAt(*shape, {7, 0});
        engine->Step(Frame); // the score pass runs one frame after the clear
        tray->ScanBoard();
        const Clock::time_point end = Clock::now();
        moveSeconds += Seconds(start, end);

        state.PauseTiming();
        engine::GameObject::Destroy(&shape->gameObject());
        constexpr int Repetitions = 200;
        int sink = 0;
        Clock::time_point gridStart = Clock::now();
        for (int i = 0; i < Repetitions; ++i)
            sink += plain.Run();
        gridSeconds += Seconds(gridStart, Clock::now()) / Repetitions;
        benchmark::DoNotOptimize(sink);
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    const double ownMove = std::max(moveSeconds - idleSeconds, 0.0) / n;
    state.counters["move_us"] = moveSeconds / n * 1e6;
    state.counters["idle_frame_us"] = idleSeconds / n * 1e6;
    state.counters["grid_us"] = gridSeconds / n * 1e6;
    state.counters["ratio_to_arrays"] = gridSeconds > 0 ? ownMove / (gridSeconds / n) : 0;
}
BENCHMARK(BM_MoveAgainstGrid)->Unit(benchmark::kMicrosecond)->Iterations(100);

} // namespace
