// Saving a running game on pause with a 1,000-move undo stack into the SQLite settings store of a
// temporary data folder, and restoring it. Counters: undo_bytes (the stored "UndoStack" text),
// save_ms / restore_ms, and ratio_to_plain_write: the save against writing the same number of bytes
// as one plain text to the same store in the same run (the part that is only JSON work). The text
// alone, without the store, is measured on its own as well.

#include "core/Board.h"
#include "core/BoardTile.h"
#include "core/ScoreManager.h"
#include "core/TileTemplates.h"
#include "engine/Engine.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "persistence/GameStateSaver.h"
#include "persistence/UndoStack.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

using namespace tessara;
using Type = TileContent::TileType;
constexpr int kMoves = 1000;
constexpr int kBoardSize = 8;

// A temporary data folder for the store, removed afterwards.
struct TempData {
    std::string path;
    TempData() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tessara-savebench-XXXXXX").string();
        path = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempData() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
};

// A snapshot of move `move`: a board about half full of stacks of one to three blocks, three offered
// shapes, three boosters and the score history so far.
GameStateSaver::GameState SnapshotOfMove(int move) {
    GameStateSaver::GameState state;
    state.boardData = GameStateSaver::BoardData(kBoardSize);
    for (int x = 0; x < kBoardSize; ++x)
        for (int y = 0; y < kBoardSize; ++y) {
            const int seed = (x * 31 + y * 17 + move * 7) % 11;
            if (seed < 5) continue;
            std::vector<Type> stack(static_cast<std::size_t>(1 + seed % 3), Type::Regular);
            if (seed == 10) stack.back() = Type::Bomb;
            state.boardData.Set(x, y, std::move(stack));
        }
    for (int s = 0; s < 3; ++s) {
        ShapeData shape;
        shape.name = "Shape" + std::to_string((move + s) % 12);
        shape.baseDifficulty = 3;
        shape.appearanceRate = 2;
        shape.baseCoordinates = {{0, 0}, {1, 0}, {1, 1}, {2, 1}};
        shape.Coordinates();
        shape.AddCoordinate({1, 0, 1});
        shape.shapeHeight = 1;
        shape.extraDifficulty = 1;
        state.currentShapes.push_back(shape);
    }
    state.boosterAmounts = {{BoosterType::Drill, 1}, {BoosterType::Detonator, 1}, {BoosterType::Undo, 1}};
    for (int i = 0; i < move; i += 2)
        state.scoreStack.push_back(20 + i % 60);
    state.currentScore = 40 * move;
    state.currentStreak = move % 4;
    return state;
}

struct SavedScene {
    TempData data;
    std::optional<engine::Engine> engine;
    Board* board = nullptr;
    ScoreManager* score = nullptr;
    GameStateSaver* saver = nullptr;

    SavedScene() {
        engine::EngineConfig config;
        config.dataDir = data.path;
        engine.emplace(config);
        RegisterTileTemplates(engine->resources());
        NewScene();
    }
    void NewScene() {
        board = engine::GameObject::Create("Board")->AddComponent<Board>();
        board->Size = kBoardSize;
        board->Init();
        score = engine::GameObject::Create("ScoreManager")->AddComponent<ScoreManager>();
        score->board = board;
        saver = engine::GameObject::Create("GameStateSaver")->AddComponent<GameStateSaver>();
    }
    void DestroyScene() {
        engine::GameObject::Destroy(&board->gameObject());
        engine::GameObject::Destroy(&score->gameObject());
        engine::GameObject::Destroy(&saver->gameObject());
        engine->Step(1.0f / 60);
    }
};

void FillHistory(GameStateSaver& saver) {
    saver._undoStack.emplace();
    for (int move = 0; move < kMoves; ++move)
        saver._undoStack->Push(SnapshotOfMove(move));
}

void BM_SaveOnPauseWith1000Moves(benchmark::State& state) {
    SavedScene scene;
    scene.saver->Init(scene.board, nullptr, scene.score, nullptr);
    FillHistory(*scene.saver);
    engine::SettingsStore& store = scene.engine->settings();

    scene.saver->SaveState();
    const std::string undoText = store.GetString(GameStateSaver::undoStackKey);
    const std::string plain(undoText.size(), 'x');
    const auto writeStart = std::chrono::steady_clock::now();
    constexpr int plainWrites = 20;
    for (int i = 0; i < plainWrites; ++i)
        store.SetString("SaveBench.plain", plain);
    const double plainSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - writeStart).count() / plainWrites;
    store.DeleteKey("SaveBench.plain");

    long long saves = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        scene.engine->NotifyPause(true);
        scene.engine->NotifyPause(false);
        ++saves;
    }
    const double perSave = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                           static_cast<double>(saves);
    state.counters["undo_bytes"] = static_cast<double>(undoText.size());
    state.counters["save_ms"] = perSave * 1e3;
    state.counters["plain_write_ms"] = plainSeconds * 1e3;
    state.counters["ratio_to_plain_write"] = perSave / plainSeconds;
}
BENCHMARK(BM_SaveOnPauseWith1000Moves)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_UndoStackTextWith1000Moves(benchmark::State& state) {
    SavedGame::UndoStack stack;
    for (int move = 0; move < kMoves; ++move)
        stack.Push(SnapshotOfMove(move));
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = SavedGame::ToJsonText(stack);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["undo_bytes"] = static_cast<double>(bytes);
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
}
BENCHMARK(BM_UndoStackTextWith1000Moves)->Unit(benchmark::kMillisecond);

void BM_RestoreWith1000Moves(benchmark::State& state) {
    SavedScene scene;
    scene.saver->Init(scene.board, nullptr, scene.score, nullptr);
    scene.saver->currentGameState = SnapshotOfMove(kMoves);
    FillHistory(*scene.saver);
    // The stored game is the last snapshot itself, so the restored board has blocks to build.
    scene.engine->settings().SetString(GameStateSaver::gameStateKey,
                                       SavedGame::ToJsonText(SnapshotOfMove(kMoves)));
    scene.engine->settings().SetString(GameStateSaver::undoStackKey,
                                       SavedGame::ToJsonText(*scene.saver->_undoStack));
    long long restores = 0;
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        scene.DestroyScene();
        scene.NewScene();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        scene.saver->Init(scene.board, nullptr, scene.score, nullptr);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!scene.saver->HasAvailableUndo() || scene.saver->_undoStack->Count() != kMoves)
            state.SkipWithError("the stored game was not restored");
        ++restores;
    }
    state.counters["restore_ms"] = seconds / static_cast<double>(restores) * 1e3;
    state.counters["blocks"] = scene.board->NumberOfPlacedTiles();
}
BENCHMARK(BM_RestoreWith1000Moves)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The running game written after a move with a 1,000-move history: main_ms is what the move costs
// the main thread (the snapshot and the history entry handed to the writer thread), written_ms the
// whole cycle until the writer has both texts in the store. Every iteration is one recorded move.
void BM_PerMoveWriteWith1000Moves(benchmark::State& state) {
    SavedScene scene;
    scene.saver->Init(scene.board, nullptr, scene.score, nullptr);
    scene.saver->currentGameState = SnapshotOfMove(kMoves);
    FillHistory(*scene.saver);
    scene.saver->SaveState();
    // A new scene restores the 1,000 moves, and its writer starts from them.
    scene.DestroyScene();
    scene.NewScene();
    scene.saver->Init(scene.board, nullptr, scene.score, nullptr);
    if (scene.saver->_undoStack->Count() != kMoves) state.SkipWithError("the stored game was not restored");
    double mainSeconds = 0, writtenSeconds = 0;
    long long moves = 0;
    for (auto _ : state) {
        scene.score->SetCurrentScore(static_cast<int>(moves) * 20, false);
        const auto start = std::chrono::steady_clock::now();
        scene.saver->ReplaceCurrentState();
        const auto handed = std::chrono::steady_clock::now();
        scene.saver->WaitForMoveWrites();
        const auto written = std::chrono::steady_clock::now();
        mainSeconds += std::chrono::duration<double>(handed - start).count();
        writtenSeconds += std::chrono::duration<double>(written - start).count();
        ++moves;
    }
    state.counters["main_ms"] = mainSeconds / static_cast<double>(moves) * 1e3;
    state.counters["written_ms"] = writtenSeconds / static_cast<double>(moves) * 1e3;
}
BENCHMARK(BM_PerMoveWriteWith1000Moves)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
