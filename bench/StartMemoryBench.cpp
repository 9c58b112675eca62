// Peak memory of the game starting on a store that holds a saved board of 10,000 x 10,000 cells (about
// 300 MB of text: empty cells written as {}, as a missing member keeps its default) against a normal start on
// a fresh store. The game itself runs (headless, into the gameplay scene, 30 frames); its peak resident size
// comes from the kernel when it exits. The saved text is refused on its length without being read, so the
// difference stays small. Counters: normal_peak_mb, huge_board_peak_mb, extra_mb (budget: under 50).

#include "GameProcess.h"

#include "engine/platform/SettingsStore.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

using tessara::bench::PeakResidentMbOfGame;
using tessara::bench::ScratchFolder;

// A data folder whose player has accepted the policy, optionally with a saved board of side `side`
// written in pieces straight into the store's file, so this program never holds the text either.
bool MakeDataFolder(const std::string& folder, long side) {
    const std::string file = folder + "/settings.db";
    engine::OpenSqliteSettingsStore(file)->SetInt("PrivacyPolicy", 1);
    if (side == 0) return true;

    const std::string head = R"({"boardData":{"Rows":[)";
    const std::string cell = "{}";
    std::string row = R"({"Cols":[)";
    for (long y = 0; y < side; ++y)
        row += (y ? "," : "") + cell;
    row += "]}";
    const std::string tail = R"(]},"gameOver":false})";
    const sqlite3_int64 bytes = static_cast<sqlite3_int64>(head.size() + tail.size()) +
                                side * static_cast<sqlite3_int64>(row.size()) + (side - 1);

    sqlite3* db = nullptr;
    bool ok = sqlite3_open(file.c_str(), &db) == SQLITE_OK;
    sqlite3_stmt* insert = nullptr;
    ok = ok && sqlite3_prepare_v2(db, "INSERT INTO settings (key, kind, value) VALUES ('GameState', 2, ?1)",
                                  -1, &insert, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_bind_zeroblob64(insert, 1, static_cast<sqlite3_uint64>(bytes)) == SQLITE_OK &&
         sqlite3_step(insert) == SQLITE_DONE;
    sqlite3_finalize(insert);
    sqlite3_blob* blob = nullptr;
    ok = ok && sqlite3_blob_open(db, "main", "settings", "value", sqlite3_last_insert_rowid(db), 1, &blob) ==
                   SQLITE_OK;
    int at = 0;
    auto put = [&](const std::string& piece) {
        ok = ok && sqlite3_blob_write(blob, piece.data(), static_cast<int>(piece.size()), at) == SQLITE_OK;
        at += static_cast<int>(piece.size());
    };
    if (bytes > 0x7fffffff) ok = false; // blob offsets are ints
    put(head);
    for (long x = 0; ok && x < side; ++x)
        put((x ? "," : "") + row);
    put(tail);
    sqlite3_blob_close(blob);
    sqlite3_close(db);
    return ok;
}

// Runs the game on `folder` and answers its peak resident size in MB (negative when it failed).
double PeakOfGameRun(const std::string& folder) {
    return PeakResidentMbOfGame({"--headless", "--scene", "GameplayIso", "--frames", "30", "--mute",
                                 "--data-dir", folder, "--assets", TESSARA_SOURCE_ASSETS});
}

void BM_StartOnHugeStoredBoard(benchmark::State& state) {
    ScratchFolder normal, huge;
    if (normal.path().empty() || huge.path().empty() || !MakeDataFolder(normal.path(), 0) ||
        !MakeDataFolder(huge.path(), 10000)) {
        state.SkipWithError("could not prepare the data folders");
        return;
    }
    double normalPeak = 0, hugePeak = 0;
    for (auto _ : state) {
        normalPeak = PeakOfGameRun(normal.path());
        hugePeak = PeakOfGameRun(huge.path());
        if (normalPeak < 0 || hugePeak < 0) {
            state.SkipWithError("the game did not run to its end");
            return;
        }
    }
    state.counters["normal_peak_mb"] = normalPeak;
    state.counters["huge_board_peak_mb"] = hugePeak;
    state.counters["extra_mb"] = hugePeak - normalPeak;
    state.counters["stored_gb"] = static_cast<double>(fs::file_size(huge.path() + "/settings.db")) / 1e9;
}
BENCHMARK(BM_StartOnHugeStoredBoard)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
