// The engine's start-up on a data folder: a second game on one folder is refused while the first
// runs, so neither overwrites what the other saved; a folder that takes no writes says so on screen.

#include "engine/Engine.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/SettingsStore.h"
#include "engine/ui/Toast.h"

#include "engine/PlatformTempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using namespace engine;
using engine::testing::TempFolder;

namespace {

// Runs the game on `dataDir` for a few headless frames; its exit code and what it printed.
std::pair<int, std::string> RunGame(const std::string& dataDir) {
    const std::string command =
        std::string("'") + TESSARA_GAME_BINARY + "' --headless --frames 2 --data-dir '" + dataDir + "' 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    std::string output;
    char buffer[512];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        output.append(buffer, n);
    const int status = ::pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

TEST(DataFolderLock, SecondGameOnOneFolderIsRefusedAndTheFirstKeepsItsScore) {
    TempFolder folder;
    const std::string dataDir = folder / "data";
    {
        EngineConfig config;
        config.dataDir = dataDir;
        Engine first(config);
        first.settings().SetInt("HighScore", 2690);
        auto [code, output] = RunGame(dataDir);
        EXPECT_NE(code, 0);
        EXPECT_NE(output.find("Tessara is already running with the data folder " + dataDir),
                  std::string::npos)
            << output;
        EXPECT_EQ(first.settings().GetInt("HighScore"), 2690);
    }
    {
        EngineConfig config;
        config.dataDir = dataDir;
        EXPECT_EQ(Engine(config).settings().GetInt("HighScore"), 2690);
    }
    // Once the first game is gone the folder is free again.
    EXPECT_EQ(RunGame(dataDir).first, 0);
}

TEST(DataFolderLock, OneProcessHoldsItsOwnLockOnce) {
    TempFolder folder;
    DataFolder a(folder / "data");
    DataFolder b(folder / "data");
    std::string error;
    EXPECT_EQ(a.Lock(error), DataFolder::LockResult::Held);
    EXPECT_EQ(a.Lock(error), DataFolder::LockResult::Held);
    EXPECT_EQ(b.Lock(error), DataFolder::LockResult::TakenByAnother);
}

TEST(EngineStartUp, AFolderThatCannotBeSavedToSaysSoOnScreen) {
    EngineConfig config;
    config.dataDir = "/proc/1"; // exists, takes no files, not even as root
    Engine engine(config);
    EXPECT_FALSE(engine.settings().SaveProblem().empty());
    engine.Step(1.0f / 60);
    ASSERT_NE(Toast::Current(), nullptr);
    EXPECT_NE(Toast::Current()->message().find("Progress cannot be saved"), std::string::npos);
}

} // namespace
