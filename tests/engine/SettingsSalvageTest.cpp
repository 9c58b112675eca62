// The settings file under damage and faults: damaged files are salvaged and kept aside, files that
// only cannot be written right now are left alone and saved to again later.

#include "engine/platform/SettingsSalvage.h"
#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"

#include "engine/FaultyFileLayer.h"
#include "engine/PlatformTempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace engine;
using engine::testing::FaultyFileLayer;
using engine::testing::TempFolder;

namespace {

namespace fs = std::filesystem;

class SettingsFileFaults : public ::testing::Test {
protected:
    TempFolder folder;
    std::string path = folder / "settings.db";

    void SetUp() override { FaultyFileLayer::Register(); }
    void TearDown() override { FaultyFileLayer::FailWrites(SQLITE_OK); }

    // A store with a player record and twenty plain keys, closed cleanly (no WAL left).
    void WriteRecord() {
        auto store = OpenSqliteSettingsStore(path);
        store->SetString("PlayerData", R"({"highScore":2690})");
        for (int i = 0; i < 20; ++i)
            store->SetInt("key" + std::to_string(i), i);
    }

    // The names of the kept copies of damaged files in the folder, oldest first.
    std::vector<std::string> KeptCopies() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder.path()))
            if (entry.path().filename().string().rfind("settings.db.corrupt-", 0) == 0)
                names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Eight bytes written over the start of the key index's root page: its page header is gone while
    // every row page is intact.
    void DamageKeyIndex() {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT rootpage, (SELECT page_size FROM pragma_page_size) FROM sqlite_master "
                           "WHERE name = 'sqlite_autoindex_settings_1'",
                           -1, &statement, nullptr);
        ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
        const long page = sqlite3_column_int(statement, 0), pageSize = sqlite3_column_int(statement, 1);
        sqlite3_finalize(statement);
        sqlite3_close(db);
        std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp((page - 1) * pageSize);
        file.write("\xff\xff\xff\xff\xff\xff\xff\xff", 8);
    }
};

TEST_F(SettingsFileFaults, DamagedKeyIndexKeepsEveryReadableRowAndACopy) {
    WriteRecord();
    DamageKeyIndex();

    LogCapture log;
    auto store = OpenSqliteSettingsStore(path);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "21 keys that still read were carried into a fresh file"));
    EXPECT_EQ(store->GetString("PlayerData"), R"({"highScore":2690})");
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(store->GetInt("key" + std::to_string(i), -1), i);
    ASSERT_EQ(KeptCopies().size(), 1u);
    EXPECT_TRUE(log.Contains(folder / KeptCopies()[0]));

    // The fresh file is healthy and on disk.
    store->SetInt("later", 1);
    store.reset();
    log.Clear();
    store = OpenSqliteSettingsStore(path);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(store->GetString("PlayerData"), R"({"highScore":2690})");
    EXPECT_EQ(store->GetInt("later"), 1);
    store.reset();

    // A second damage keeps its own copy next to the first one.
    DamageKeyIndex();
    EXPECT_EQ(OpenSqliteSettingsStore(path)->GetInt("later"), 1);
    EXPECT_EQ(KeptCopies().size(), 2u);
}

TEST_F(SettingsFileFaults, IntegersBeyondThirtyTwoBitsAreNeverReadAsAnotherNumber) {
    WriteRecord();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "UPDATE settings SET value = 4294967301 WHERE key = 'key5';"
                           "UPDATE settings SET value = -2147483649 WHERE key = 'key6';",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    auto store = OpenSqliteSettingsStore(path);
    EXPECT_EQ(store->GetInt("key5", -1), -1) << "2^32 + 5 must not read as 5";
    EXPECT_EQ(store->GetString("key5"), "4294967301");
    EXPECT_EQ(store->GetString("key6"), "-2147483649");
    EXPECT_EQ(store->GetInt("key7"), 7);
}

TEST_F(SettingsFileFaults, FilesThatAreNoDatabaseAreKeptAsideAndOnlyTheLastFewKept) {
    // A 1-byte file (SQLite itself would reuse it silently), a page of garbage, a truncated header.
    const std::string damaged[] = {"x", std::string(8192, 'x'), "SQLite format", "1", "2", "3", "4"};
    for (std::size_t n = 0; n < std::size(damaged); ++n) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << damaged[n];
        LogCapture log;
        auto store = OpenSqliteSettingsStore(path);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "not a settings database")) << n;
        EXPECT_EQ(KeptCopies().size(), std::min<std::size_t>(n + 1, SettingsSalvage::KeptCopies));
        store->SetInt("fresh", 5);
    }
    // The copies left are the five newest damages, byte for byte.
    std::set<std::string> kept;
    for (const std::string& name : KeptCopies()) {
        std::ifstream copy(folder / name, std::ios::binary);
        kept.insert(std::string(std::istreambuf_iterator<char>(copy), {}));
    }
    EXPECT_EQ(kept, (std::set<std::string>{"SQLite format", "1", "2", "3", "4"}));
    EXPECT_EQ(OpenSqliteSettingsStore(path)->GetInt("fresh"), 5);
}

TEST_F(SettingsFileFaults, FullDiskKeepsTheStoreAndSavesOnceWritesWorkAgain) {
    WriteRecord();
    auto store = OpenSqliteSettingsStore(path, FaultyFileLayer::Name);
    EXPECT_TRUE(store->SaveProblem().empty());

    LogCapture log;
    FaultyFileLayer::FailWrites(SQLITE_FULL);
    store->SetString("PlayerData", R"({"highScore":3000})");
    store->SetInt("key1", 100);
    EXPECT_FALSE(store->SaveProblem().empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << "one log line when saving stops, not one per write";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Progress cannot be saved"));
    EXPECT_EQ(store->GetString("PlayerData"), R"({"highScore":3000})") << "the run goes on with its values";

    // Nothing was moved aside and the file still holds the record as it was.
    EXPECT_TRUE(KeptCopies().empty());
    EXPECT_EQ(OpenSqliteSettingsStore(path)->GetString("PlayerData"), R"({"highScore":2690})");

    // Space is back: the next save writes everything that waited.
    FaultyFileLayer::FailWrites(SQLITE_OK);
    store->Flush();
    EXPECT_TRUE(store->SaveProblem().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Progress is saved again"));
    store.reset();
    auto reopened = OpenSqliteSettingsStore(path);
    EXPECT_EQ(reopened->GetString("PlayerData"), R"({"highScore":3000})");
    EXPECT_EQ(reopened->GetInt("key1"), 100);
    EXPECT_EQ(reopened->GetInt("key2"), 2);
}

TEST_F(SettingsFileFaults, IoErrorWhileCreatingTheFileIsNoDamage) {
    FaultyFileLayer::FailWrites(SQLITE_IOERR_WRITE);
    LogCapture log;
    auto store = OpenSqliteSettingsStore(path, FaultyFileLayer::Name);
    EXPECT_FALSE(log.Contains("corrupt"));
    EXPECT_FALSE(store->SaveProblem().empty());
    store->SetInt("HighScore", 120);
    EXPECT_TRUE(KeptCopies().empty());

    // Nothing was stored before, so nothing can be lost: what this run wrote reaches the file later.
    FaultyFileLayer::FailWrites(SQLITE_OK);
    store->Flush();
    EXPECT_TRUE(store->SaveProblem().empty());
    store.reset();
    EXPECT_EQ(OpenSqliteSettingsStore(path)->GetInt("HighScore"), 120);
}

TEST_F(SettingsFileFaults, AFolderThatTakesNoFilesMovesNothingAndSaysSo) {
    for (std::string where : {std::string("/proc/1/settings.db"), folder / "file/settings.db"}) {
        std::ofstream(folder / "file") << "a file where the folder should be";
        LogCapture log;
        auto store = OpenSqliteSettingsStore(where);
        EXPECT_FALSE(log.Contains("moved")) << where;
        EXPECT_FALSE(log.Contains("corrupt")) << where;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Progress cannot be saved")) << where;
        EXPECT_FALSE(store->SaveProblem().empty());
        store->SetInt("still", 1);
        EXPECT_EQ(store->GetInt("still"), 1);
    }
}

TEST_F(SettingsFileFaults, ReadOnlyFileIsSavedToOnceWritableAgain) {
    WriteRecord();
    // A killed game leaves its WAL and index behind; then the files lose their write access.
    if (const pid_t child = ::fork(); child == 0) {
        auto store = OpenSqliteSettingsStore(path);
        store->SetInt("key3", 33);
        ::_exit(0); // no clean close
    } else {
        int status = 0;
        ::waitpid(child, &status, 0);
    }
    ASSERT_TRUE(fs::exists(path + "-wal"));
    for (const char* suffix : {"", "-wal", "-shm"})
        ::chmod((path + suffix).c_str(), 0444);

    const bool root = ::geteuid() == 0; // access rights do not stop root
    auto store = OpenSqliteSettingsStore(path);
    EXPECT_EQ(store->GetInt("key3"), 33) << "what the file holds is read anyway";
    if (!root) {
        store->SetInt("key4", 44);
        EXPECT_FALSE(store->SaveProblem().empty());
        EXPECT_TRUE(KeptCopies().empty());
    }
    // Access is given back to the main file only: its side files follow it.
    ::chmod(path.c_str(), 0644);
    if (root) store = OpenSqliteSettingsStore(path); // root's store never failed: the next start
    store->SetInt("key4", 44);
    store->Flush();
    EXPECT_TRUE(store->SaveProblem().empty());
    struct stat wal {};
    if (::stat((path + "-wal").c_str(), &wal) == 0) {
        EXPECT_EQ(wal.st_mode & 0777, 0644u);
    }
    store.reset();
    EXPECT_EQ(OpenSqliteSettingsStore(path)->GetInt("key4"), 44);
}

} // namespace
