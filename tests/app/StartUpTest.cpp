// The game's start-up on bad assets and bad outputs: one clear line and a failing exit code, never a
// cascade of errors that ends in success.

#include "engine/PlatformTempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/wait.h>

using engine::testing::TempFolder;

namespace {

namespace fs = std::filesystem;

// The code stays -1 unless the process exits normally, so a game killed by a signal can't match an
// expected 0, 1 or 2.
struct Outcome {
    int code = -1;
    std::string output;
};

// Runs the real game binary through the shell. The arguments go in as they are, so callers put
// single quotes round paths themselves. Redirecting the error stream into the pipe puts both
// streams into the one output text.
Outcome RunGame(const std::string& arguments) {
    const std::string command =
        std::string("'") + TESSARA_GAME_BINARY + "' --headless --frames 2 " + arguments + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    Outcome outcome;
    char buffer[512];
    // The pipe is read to its end before pclose, so a game with much to print never blocks on a
    // full pipe. A read of 0 bytes ends the loop.
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        outcome.output.append(buffer, n);
    // pclose returns a wait status, not the exit code, so the code has to be taken out with the
    // wait macros.
    const int status = ::pclose(pipe);
    outcome.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

class StartUp : public ::testing::Test {
protected:
    // Must stay declared before data, whose initializer uses it: members are initialized in
    // declaration order.
    TempFolder folder;
    std::string data = "--data-dir '" + folder / "data" + "' ";

    // A copy of the shipped assets with one file changed.
    std::string AssetsWith(const std::string& file,
                           const std::function<void(nlohmann::ordered_json&)>& change) {
        const fs::path copy = folder.path() / "assets";
        // Starting from a fresh copy keeps one case's change out of the next; without overwrite
        // options, copying onto existing files would also fail.
        fs::remove_all(copy);
        fs::copy(TESSARA_SOURCE_ASSETS, copy, fs::copy_options::recursive);
        // The ordered type keeps the keys in file order. The temporary input stream closes at the
        // end of this statement, before the same file is truncated below.
        nlohmann::ordered_json json = nlohmann::ordered_json::parse(std::ifstream(copy / file));
        change(json);
        // The temporary stream is flushed and closed at the semicolon, so the game started next
        // reads a complete file.
        std::ofstream(copy / file, std::ios::trunc) << json.dump(2);
        return "--assets '" + copy.string() + "' ";
    }
};

TEST_F(StartUp, AFolderWithoutAssetsIsOneLineAndExitTwo) {
    std::ofstream(folder / "file") << "not a folder";
    fs::create_directories(folder / "empty");
    for (const std::string& where : {folder / "missing", folder / "empty", folder / "file"}) {
        const Outcome run = RunGame(data + "--assets '" + where + "'");
        EXPECT_EQ(run.code, 2) << where;
        // Comparing the whole output, not a part of it, is what proves that no second line
        // follows.
        EXPECT_EQ(run.output, "tessara: the folder '" + where +
                                  "' holds no game assets (no Resources/ and config/ folders in it); pass "
                                  "--assets with the game's assets folder\n");
    }
}

TEST_F(StartUp, OutOfRangeAssetsNameTheFileTheFieldAndTheRange) {
    struct Case {
        const char* file;
        std::function<void(nlohmann::ordered_json&)> change;
        const char* expected;
    };
    // Each case breaks one value and gives a part of the message that must appear. 65 lies just
    // past the upper limit of 64, and 1 << 30 is the 1073741824 in its message. The LL suffix
    // keeps the literal wide enough before the minus applies.
    const Case cases[] = {
        {"config/gameplay.json", [](auto& j) { j["boardSize"] = 100000; },
         R"(config/gameplay.json: "boardSize" is 100000; it must be a whole number from 5 to 64)"},
        {"config/gameplay.json", [](auto& j) { j["boardSize"] = 65; }, R"("boardSize" is 65;)"},
        {"config/gameplay.json", [](auto& j) { j["traySlots"] = 100000; },
         R"("traySlots" is 100000; it must be a whole number from 1 to 5)"},
        {"config/gameplay.json", [](auto& j) { j["shapeDragSpeed"] = "fast"; },
         R"("shapeDragSpeed" is "fast")"},
        {"config/gameplay.json", [](auto& j) { j["trayPosition"] = {0}; }, R"("trayPosition" is [0])"},
        {"Resources/BaseShapeData/Domino.json",
         [](auto& j) { j["data"]["baseCoordinates"][0]["x"] = -2147483648LL; },
         R"(Resources/BaseShapeData/Domino.json: "data.baseCoordinates[0].x" is -2147483648; it must be from -7 to 7)"},
        {"Resources/BaseShapeData/Domino.json", [](auto& j) { j["data"]["appearanceRate"] = 2147483647; },
         R"("data.appearanceRate" is 2147483647; it must be from 0 to 1000)"},
        {"Resources/BoosterData.json", [](auto& j) { j["boosterAmounts"][0]["amountOfUses"] = -1; },
         R"("boosterAmounts[0].amountOfUses" is -1)"},
        {"config/stages.json",
         [](auto& j) { j["stageConfigs"][0]["topTileTypesChance"][0]["appeareanceRate"] = 1 << 30; },
         R"(config/stages.json: "stageConfigs[0].topTileTypesChance[0].appeareanceRate" is 1073741824)"},
        {"config/daily_reward.json", [](auto& j) { j["tiers"][0]["energy"] = -5; },
         R"(config/daily_reward.json: "energy" must lie within 0 to 1000000)"},
    };
    for (const Case& c : cases) {
        const Outcome run = RunGame(data + AssetsWith(c.file, c.change));
        EXPECT_EQ(run.code, 2) << c.expected;
        EXPECT_NE(run.output.find(c.expected), std::string::npos) << run.output;
    }
    // The shipped assets start.
    EXPECT_EQ(RunGame(data).code, 0);
}

TEST_F(StartUp, AScreenshotThatCannotBeWrittenFails) {
    // On Linux /dev/full opens normally but refuses every write for lack of space, so the failure
    // shows only once data is written. The exit code is 1 here, against 2 for bad assets.
    const Outcome run = RunGame(data + "--screenshot /dev/full");
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.output.find("could not save the screenshot to '/dev/full'"), std::string::npos)
        << run.output;
}

} // namespace
