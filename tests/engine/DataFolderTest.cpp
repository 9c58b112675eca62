/*
 * Checks a folder that stores whole files under relative names, with the real file system
 * underneath. Each test gets its own temporary folder, works through DataFolder and then looks at
 * the disk directly, so that leftovers and escapes show up as well as wrong return values.
 * Refusals and failed writes must return a failure value, log an error and leave existing files as
 * they were.
 */
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"

#include "engine/PlatformTempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace engine;
using engine::testing::TempFolder;
namespace fs = std::filesystem;

namespace {

class DataFolderTest : public ::testing::Test {
protected:
    TempFolder temp;
    // Declared after temp because its path is built from it; members are also destroyed in
    // reverse, so the temporary folder outlives this one.
    DataFolder folder{temp / "deep/data"};

    std::vector<std::string> EntriesOf(const fs::path& dir) {
        std::vector<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(dir))
            names.push_back(fs::relative(entry.path(), dir).string());
        // Directory iteration has no set order, so the names are sorted to compare with a fixed
        // list.
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(DataFolderTest, WritesReadsAndDeletesWholeFiles) {
    EXPECT_TRUE(fs::is_directory(temp / "deep/data")); // made with its parents
    EXPECT_EQ(folder.PathOf("Log.txt"), temp / "deep/data/Log.txt");
    EXPECT_FALSE(folder.Exists("Log.txt"));
    EXPECT_EQ(folder.ReadText("Log.txt"), std::nullopt);

    // The length is given because a string built from the literal alone would stop at the zero
    // byte. All five bytes must come back, the zero and the line break included.
    const std::string binary("a\0b\nc", 5);
    ASSERT_TRUE(folder.WriteText("Log.txt", binary));
    EXPECT_EQ(folder.ReadText("Log.txt"), binary);
    ASSERT_TRUE(folder.WriteText("Log.txt", "")); // replacing with less text truncates
    EXPECT_EQ(folder.ReadText("Log.txt"), "");

    ASSERT_TRUE(folder.WriteText("avatars/12/a.png", "png")); // folders on demand
    EXPECT_TRUE(folder.Exists("avatars/12"));
    EXPECT_TRUE(folder.CreateFolder("cache/x"));
    EXPECT_TRUE(folder.CreateFolder("cache/x")); // already there is fine

    // Every replacement went through a temporary file; none is left behind.
    EXPECT_EQ(EntriesOf(temp / "deep/data"),
              (std::vector<std::string>{"Log.txt", "avatars", "avatars/12", "avatars/12/a.png", "cache",
                                        "cache/x"}));

    EXPECT_TRUE(folder.Delete("Log.txt"));
    EXPECT_FALSE(folder.Delete("Log.txt")); // nothing left to remove
    EXPECT_TRUE(folder.Delete("avatars"));  // folders go with their contents
    EXPECT_FALSE(folder.Exists("avatars/12/a.png"));
}

TEST_F(DataFolderTest, AFailedWriteKeepsTheOldTextAndLeavesNoTemporaryFile) {
    ASSERT_TRUE(folder.WriteText("GameState.json", "old"));
    // A file cannot replace a directory, so this write fails whatever rights the tests run with.
    fs::create_directory(temp / "deep/data/Blocked"); // a folder where the file would go
    LogCapture log;
    EXPECT_FALSE(folder.WriteText("Blocked", "new"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot write"));
    EXPECT_EQ(folder.ReadText("GameState.json"), "old");
    EXPECT_EQ(EntriesOf(temp / "deep/data"), (std::vector<std::string>{"Blocked", "GameState.json"}));
}

TEST_F(DataFolderTest, RefusesNamesThatLeaveTheFolder) {
    const std::string outside = temp / "deep/escaped.txt";
    // Names that climb out directly or after a step inwards, an absolute path, names that mean the
    // folder itself, and one with a zero byte, which system calls would cut to "x".
    for (const std::string& name :
         {std::string("../escaped.txt"), std::string("a/../../escaped.txt"), outside, std::string(""),
          std::string("."), std::string("a/.."), std::string("x\0y", 3)}) {
        SCOPED_TRACE(name);
        // A new capture for each name, so an error logged for an earlier one cannot satisfy the
        // check below.
        LogCapture log;
        EXPECT_FALSE(folder.WriteText(name, "x"));
        EXPECT_EQ(folder.ReadText(name), std::nullopt);
        EXPECT_FALSE(folder.Exists(name));
        EXPECT_FALSE(folder.Delete(name));
        EXPECT_FALSE(folder.CreateFolder(name));
        EXPECT_EQ(folder.PathOf(name), "");
        EXPECT_TRUE(log.Contains(LogLevel::Error, "DataFolder refused"));
    }
    // This is the very file "../escaped.txt" points to when seen from deep/data.
    EXPECT_FALSE(fs::exists(outside));
    EXPECT_TRUE(fs::exists(temp / "deep/data")); // "." and "a/.." never reached the folder itself
    EXPECT_TRUE(DataFolder::IsSafeName("./a/b.txt"));
}

} // namespace
