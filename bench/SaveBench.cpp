// Saving and restoring a running game with undo histories of 100, 1,000 and 5,000 moves, in the
// SQLite settings store of a temporary data folder. Each benchmark prints its ratio to the bytes
// alone, measured in the same run:
// - BM_RestoreHistory: the saver's whole restore (both keys read, parsed, the board built) against
//   reading the same two values from the store (ratio_to_store_read) and against a plain parse of the
//   same text into a JSON tree (ratio_to_plain_parse); restore_ns_per_byte shows whether the cost
//   grows with the history faster than its bytes. The history on its own ("UndoStack" read, checked
//   and rebuilt, without the board's scene): history_restore_ms, history_ns_per_byte, and
//   history_ratio_to_read against reading that value alone.
// - BM_SaveAfterOneMoreMove: a restored game, one more move recorded, then the save on pause (with
//   the per-move writer's write of that move it waits for), against writing the same number of bytes
//   as one plain value to the same store (ratio_to_plain_write); and the pause a moment after the
//   move, once that write is done (pause_after_write_ms, pause_after_write_ratio), also against the
//   plain write made durable with the store's Flush as the pause's save is (durable_write_ms).
// - BM_UndoStackTextWith1000Moves: the history's text on its own, encoded from scratch.
// - BM_PerMoveWriteWith1000Moves: what writing the running game after a move costs the main thread
//   (main_ms), and the whole write on the writer thread (written_ms).

#include "core/Board.h"
#include "core/BoardTile.h"
#include "core/GameStateBinding.h"
#include "core/ScoreManager.h"
#include "core/TileTemplates.h"
#include "engine/Engine.h"
#include "engine/platform/JsonRecord.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "persistence/GameStateSaver.h"
#include "persistence/HardCurrencyManager.h"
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
using Type = model::BlockType;
using Clock = std::chrono::steady_clock;
constexpr int kBoardSize = 8;
constexpr int kMoves = 1000;

double Seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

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
    engine::SettingsStore& store() { return engine->settings(); }
};

SavedGame::UndoStack History(int moves) {
    SavedGame::UndoStack stack;
    for (int move = 0; move < moves; ++move)
        stack.Push(SnapshotOfMove(move));
    return stack;
}

// Seconds per call of `fn`, the best of a few rounds.
template <class Fn>
double Best(int rounds, Fn fn) {
    double best = 1e9;
    for (int i = 0; i < rounds; ++i) {
        const auto start = Clock::now();
        fn();
        best = std::min(best, Seconds(start));
    }
    return best;
}

void BM_RestoreHistory(benchmark::State& state) {
    const int moves = static_cast<int>(state.range(0));
    SavedScene scene;
    const std::string gameText = SavedGame::ToJsonText(SnapshotOfMove(moves));
    const std::string undoText = SavedGame::ToJsonText(History(moves));
    scene.store().SetString(GameStateSaver::gameStateKey, gameText);
    scene.store().SetString(GameStateSaver::undoStackKey, undoText);
    const std::size_t bytes = gameText.size() + undoText.size();

    const double storeRead = Best(5, [&] {
        std::string game = scene.store().GetString(GameStateSaver::gameStateKey);
        std::string undo = scene.store().GetString(GameStateSaver::undoStackKey);
        benchmark::DoNotOptimize(game.data());
        benchmark::DoNotOptimize(undo.data());
    });
    const double plainParse = Best(3, [&] {
        auto game = engine::ParseJson(gameText);
        auto undo = engine::ParseJson(undoText);
        benchmark::DoNotOptimize(&game);
        benchmark::DoNotOptimize(&undo);
    });

    // The undo history on its own, as the saver restores it: its value read from the store, every
    // check of the text, the history rebuilt and checked against the board.
    const double undoRead = Best(5, [&] {
        std::string undo = scene.store().GetString(GameStateSaver::undoStackKey);
        benchmark::DoNotOptimize(undo.data());
    });
    const double historyRestore = Best(5, [&] {
        std::string error;
        std::optional<SavedGame::UndoStack> undo =
            SavedGame::UndoStack::Read(scene.store().GetString(GameStateSaver::undoStackKey), &error);
        if (!undo || undo->Count() != moves || !undo->BoardsAre(kBoardSize))
            state.SkipWithError("the stored history was not restored");
        benchmark::DoNotOptimize(&undo);
    });

    double seconds = 0;
    long long restores = 0;
    for (auto _ : state) {
        state.PauseTiming();
        scene.DestroyScene();
        scene.NewScene();
        state.ResumeTiming();
        const auto start = Clock::now();
        GameStateBinding::Bind(*scene.saver, scene.board, nullptr, scene.score, nullptr);
        seconds += Seconds(start);
        if (!scene.saver->HasAvailableUndo() || scene.saver->_undoStack->Count() != moves)
            state.SkipWithError("the stored game was not restored");
        ++restores;
    }
    const double perRestore = seconds / static_cast<double>(restores);
    state.counters["stored_bytes"] = static_cast<double>(bytes);
    state.counters["restore_ms"] = perRestore * 1e3;
    state.counters["store_read_ms"] = storeRead * 1e3;
    state.counters["plain_parse_ms"] = plainParse * 1e3;
    state.counters["restore_ns_per_byte"] = perRestore * 1e9 / static_cast<double>(bytes);
    state.counters["ratio_to_store_read"] = perRestore / storeRead;
    state.counters["ratio_to_plain_parse"] = perRestore / plainParse;
    state.counters["history_bytes"] = static_cast<double>(undoText.size());
    state.counters["history_restore_ms"] = historyRestore * 1e3;
    state.counters["history_read_ms"] = undoRead * 1e3;
    state.counters["history_ns_per_byte"] = historyRestore * 1e9 / static_cast<double>(undoText.size());
    state.counters["history_ratio_to_read"] = historyRestore / undoRead;
}
BENCHMARK(BM_RestoreHistory)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_SaveAfterOneMoreMove(benchmark::State& state) {
    const int moves = static_cast<int>(state.range(0));
    SavedScene scene;
    scene.store().SetString(GameStateSaver::gameStateKey, SavedGame::ToJsonText(SnapshotOfMove(moves)));
    scene.store().SetString(GameStateSaver::undoStackKey, SavedGame::ToJsonText(History(moves)));
    // The game was saved before and restored at start-up, as a player's game comes back.
    GameStateBinding::Bind(*scene.saver, scene.board, nullptr, scene.score, nullptr);
    if (scene.saver->_undoStack->Count() != moves) state.SkipWithError("the stored game was not restored");
    // One move and its undo first: the per-move writer starts with the first move.
    const auto undoMove = [&] {
        HardCurrencyManager::SetAmount(1);
        scene.saver->ExecuteUndo(true);
        scene.saver->WaitForMoveWrites();
    };
    scene.saver->ReplaceCurrentState();
    undoMove();

    const std::size_t bytes = scene.store().GetString(GameStateSaver::undoStackKey).size() +
                              scene.store().GetString(GameStateSaver::gameStateKey).size();
    const std::string plain(bytes, 'x');
    const double plainWrite = Best(5, [&] { scene.store().SetString("SaveBench.plain", plain); });
    // The same write made durable as the pause makes its save (the store's Flush).
    const double durableWrite = Best(5, [&] {
        scene.store().SetString("SaveBench.plain", plain);
        scene.store().Flush();
    });
    scene.store().DeleteKey("SaveBench.plain");

    double seconds = 0;
    long long saves = 0;
    double pauseSeconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        scene.saver->ReplaceCurrentState();
        scene.engine->NotifyPause(true);
        seconds += Seconds(start);
        state.PauseTiming();
        scene.engine->NotifyPause(false);
        // Back to the same history length, so every round saves the same amount: the move is undone
        // as the player undoes it, so the per-move writer follows, and its write is done before the
        // next round.
        undoMove();
        // The same move with the pause a moment later, once the per-move writer has written it.
        scene.saver->ReplaceCurrentState();
        scene.saver->WaitUntilMovesWritten();
        const auto paused = Clock::now();
        scene.engine->NotifyPause(true);
        pauseSeconds += Seconds(paused);
        scene.engine->NotifyPause(false);
        undoMove();
        state.ResumeTiming();
        ++saves;
    }
    const double perSave = seconds / static_cast<double>(saves);
    const double perPause = pauseSeconds / static_cast<double>(saves);
    state.counters["stored_bytes"] = static_cast<double>(bytes);
    state.counters["save_ms"] = perSave * 1e3;
    state.counters["pause_after_write_ms"] = perPause * 1e3;
    state.counters["plain_write_ms"] = plainWrite * 1e3;
    state.counters["ratio_to_plain_write"] = perSave / plainWrite;
    state.counters["pause_after_write_ratio"] = perPause / plainWrite;
    state.counters["durable_write_ms"] = durableWrite * 1e3;
    state.counters["pause_after_write_to_durable"] = perPause / durableWrite;
}
BENCHMARK(BM_SaveAfterOneMoreMove)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

void BM_UndoStackTextWith1000Moves(benchmark::State& state) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        SavedGame::UndoStack stack = History(1000);
        state.ResumeTiming();
        const std::string text = SavedGame::ToJsonText(stack);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["undo_bytes"] = static_cast<double>(bytes);
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
}
BENCHMARK(BM_UndoStackTextWith1000Moves)->Unit(benchmark::kMillisecond);

// The running game written after a move with a 1,000-move history: main_ms is what the move costs
// the main thread (the snapshot and the history entry handed to the writer thread), written_ms the
// whole cycle until the writer has both texts in the store. Every iteration is one recorded move.
void BM_PerMoveWriteWith1000Moves(benchmark::State& state) {
    SavedScene scene;
    GameStateBinding::Bind(*scene.saver, scene.board, nullptr, scene.score, nullptr);
    scene.saver->currentGameState = SnapshotOfMove(kMoves);
    scene.saver->_undoStack = History(kMoves);
    scene.saver->SaveState();
    // A new scene restores the 1,000 moves, and its writer starts from them.
    scene.DestroyScene();
    scene.NewScene();
    GameStateBinding::Bind(*scene.saver, scene.board, nullptr, scene.score, nullptr);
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
