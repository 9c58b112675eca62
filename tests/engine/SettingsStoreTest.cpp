/*
 * Runs the same typed get, set and delete checks against the in-memory store and the SQLite one,
 * then tests what only a store with a file can show. A contract test gets a new store from the
 * StoreKind it is given as its parameter. The file tests write through one store, close it by
 * leaving its scope or by reset, and open the same path again, so the values they read have come
 * through the file. The last one forks a writer, kills it in the middle of its work and checks the
 * keys it had reported over a pipe.
 */
#include "engine/platform/SettingsStore.h"
#include "engine/platform/Log.h"
#include "engine/platform/SqliteSettingsStore.h"

#include "engine/PlatformTempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

using namespace engine;
using engine::testing::TempFolder;

namespace {

// Both stores must behave the same; the SQLite one is made in a temporary folder.
struct StoreKind {
    // Becomes the end of the test's name, as in DeletesOneKeyOrAll/Sqlite, so it may hold only
    // characters GoogleTest accepts there.
    const char* name;
    std::function<std::unique_ptr<SettingsStore>(const TempFolder&)> make;
};

class SettingsStoreContract : public ::testing::TestWithParam<StoreKind> {
protected:
    // Must stay above store: members are initialised in this order and make uses the folder.
    // Destruction runs the other way, so the store closes before its folder goes.
    TempFolder folder;
    std::unique_ptr<SettingsStore> store = GetParam().make(folder);
};

TEST_P(SettingsStoreContract, KeepsEachTypeAndAnswersDefaultsForOtherTypes) {
    store->SetInt("count", 42);
    store->SetFloat("volume", 0.25f);
    store->SetString("name", "Ada");

    EXPECT_TRUE(store->HasKey("count"));
    EXPECT_FALSE(store->HasKey("missing"));
    EXPECT_EQ(store->GetInt("count"), 42);
    EXPECT_EQ(store->GetFloat("volume"), 0.25f);
    EXPECT_EQ(store->GetString("name"), "Ada");

    // A key holds one type: reading it as another answers the default, as for a missing key.
    EXPECT_EQ(store->GetFloat("count", -1.5f), -1.5f);
    EXPECT_EQ(store->GetString("count", "none"), "none");
    EXPECT_EQ(store->GetInt("volume", 7), 7);
    // The key exists but holds text, and with no default passed the answer is 0.
    EXPECT_EQ(store->GetInt("name"), 0);
    EXPECT_EQ(store->GetInt("missing", 9), 9);

    // Writing another type replaces the key's type.
    store->SetString("count", "many");
    EXPECT_EQ(store->GetInt("count", -1), -1);
    EXPECT_EQ(store->GetString("count"), "many");
}

TEST_P(SettingsStoreContract, DeletesOneKeyOrAll) {
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    store->DeleteKey("a");
    // Deleting a key that was never set must do nothing and leave the others alone.
    store->DeleteKey("never-there");
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_EQ(store->GetInt("b"), 2);
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("b"));
    store->SetInt("a", 3); // the store stays usable after clearing
    EXPECT_EQ(store->GetInt("a"), 3);
}

INSTANTIATE_TEST_SUITE_P(
    Stores, SettingsStoreContract,
    ::testing::Values(
        StoreKind{"Memory", [](const TempFolder&) { return std::make_unique<MemorySettingsStore>(); }},
        StoreKind{"Sqlite", [](const TempFolder& f) { return OpenSqliteSettingsStore(f / "settings.db"); }}),
    [](const auto& info) { return std::string(info.param.name); });

class SettingsSqlite : public ::testing::Test {
protected:
    TempFolder folder;
    std::string path = folder / "data/settings.db";
};

TEST_F(SettingsSqlite, EveryKeySurvivesReopening) {
    // Pasted into SQL text, the quote would end the string literal early. The key only comes back
    // whole if the store treats it as plain data.
    const std::string hostileKey = "x'); DROP TABLE settings; --";
    const std::string text = "line one\nquote \" and ' and \xc3\xa9";
    {
        auto store = OpenSqliteSettingsStore(path); // also creates the missing "data" folder
        store->SetInt("min", std::numeric_limits<int>::min());
        // A third has no exact binary form, so the plain equality after reopening shows that no
        // digits are lost on the way to the file and back.
        store->SetFloat("third", 1.0f / 3.0f);
        store->SetString(hostileKey, text);
        store->SetString("empty", "");
        store->SetInt("gone", 1);
        store->DeleteKey("gone");
    }
    auto store = OpenSqliteSettingsStore(path);
    EXPECT_EQ(store->GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(store->GetFloat("third"), 1.0f / 3.0f);
    EXPECT_EQ(store->GetString(hostileKey), text);
    EXPECT_TRUE(store->HasKey("empty"));
    EXPECT_FALSE(store->HasKey("gone"));
    EXPECT_EQ(store->GetString("third", "not text"), "not text"); // the type survives too

    store->DeleteAll();
    // Closes the store first, so the check below sees what DeleteAll did to the file and not to
    // this store's memory.
    store.reset();
    EXPECT_FALSE(OpenSqliteSettingsStore(path)->HasKey("min"));
}

// A long text stays in the file when the store opens: its size is known, it reads when asked for, and
// a write or a delete replaces it like any value.
TEST_F(SettingsSqlite, LongTextsAreReadWhenAskedFor) {
    // Longer than the in-memory limit, so these texts take the path of long values while "short"
    // does not.
    const std::size_t longSize = SqliteSettingsStore::InMemoryTextBytes + 7;
    const std::string longText(longSize, 'g');
    {
        auto store = OpenSqliteSettingsStore(path);
        store->SetString("long", longText);
        store->SetString("replaced", longText);
        store->SetString("deleted", longText);
        store->SetString("short", "s");
    }
    {
        auto store = OpenSqliteSettingsStore(path);
        EXPECT_EQ(store->TextSize("long"), longSize);
        EXPECT_EQ(store->TextSize("short"), 1u);
        EXPECT_EQ(store->TextSize("absent"), std::nullopt);
        EXPECT_TRUE(store->HasKey("long"));
        EXPECT_EQ(store->GetString("long"), longText);
        EXPECT_EQ(store->GetInt("long", 3), 3);
        // Replaced and deleted without being read in this store first, so neither may depend on
        // the text having been loaded.
        store->SetString("replaced", "new");
        store->DeleteKey("deleted");
        EXPECT_EQ(store->GetString("replaced"), "new");
        EXPECT_FALSE(store->HasKey("deleted"));
    }
    auto store = OpenSqliteSettingsStore(path);
    EXPECT_EQ(store->GetString("long"), longText);
    EXPECT_EQ(store->GetString("replaced"), "new");
    EXPECT_FALSE(store->HasKey("deleted"));
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("long"));
    EXPECT_EQ(store->TextSize("long"), std::nullopt);
}

TEST_F(SettingsSqlite, KeepsEveryCommittedKeyWhenTheWriterIsKilled) {
    int acks[2];
    ASSERT_EQ(::pipe(acks), 0);
    // Forked before a store is opened, as an SQLite connection must not be carried across a fork.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child writes keys without end and reports each one after its write returned.
        ::close(acks[0]);
        auto store = OpenSqliteSettingsStore(path);
        for (int i = 0; i < 1000000; ++i) {
            // Both writes come before the report, so number i on the pipe vouches for key i and
            // text i.
            store->SetInt("key" + std::to_string(i), i);
            store->SetString("text" + std::to_string(i), std::string(100, 'a' + i % 26));
            if (::write(acks[1], &i, sizeof i) != sizeof i) break;
        }
        ::_exit(0);
    }
    ::close(acks[1]);
    int last = -1, received = 0;
    // Numbers start at 0, so after 300 reports last is 299. If the child dies early, read returns
    // 0 and the loop ends, because the parent has closed its own write end.
    while (received < 300 && ::read(acks[0], &last, sizeof last) == sizeof last)
        ++received;
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(acks[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer should have been killed mid-run";
    ASSERT_EQ(received, 300);

    LogCapture log;
    auto store = OpenSqliteSettingsStore(path);
    // Opening the file right after the kill must not log an error.
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << "a killed writer must not leave a damaged file";
    // The child may have got further than last before the kill; those keys are not checked because
    // their reports were not read.
    for (int i = 0; i <= last; ++i) {
        ASSERT_EQ(store->GetInt("key" + std::to_string(i), -1), i) << "key " << i;
        ASSERT_EQ(store->GetString("text" + std::to_string(i)), std::string(100, 'a' + i % 26));
    }
}

} // namespace
