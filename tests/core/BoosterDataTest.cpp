// The booster table and the cooldown lengths derived from it: the shipped asset, a missing asset,
// duplicate entries, and the multipliers for unlimited play and a linked account.

#include "core/data/BoosterData.h"
#include "engine/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"
#include "persistence/BoosterDataController.h"
#include "persistence/PlayerDataManager.h"

#include "engine/PlatformTempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

namespace tessara {
namespace {

// Starts an engine on either the shipped assets or a temporary folder with a table written by the
// test, then looks up cooldown lengths and numbers of uses. A test has to start the engine before
// its first lookup, because the table comes from that engine's assets. The lookups are static
// functions, so TearDown ends the engine and then resets both classes to keep one test's table and
// used times out of the next.
class BoosterDataTest : public ::testing::Test {
protected:
    engine::testing::TempFolder assets;
    // Optional, so that each test can prepare its assets first. The member shares the namespace's
    // name, but a name before :: is only looked up among namespaces and types, so engine::Engine
    // still works.
    std::optional<engine::Engine> engine;

    // An engine whose assets hold `json` as the booster table (none when empty).
    void StartWithTable(const std::string& json) {
        if (!json.empty()) {
            std::filesystem::create_directories(assets.path() / "Resources");
            // The unnamed stream closes at the end of this statement, so the file is complete
            // before the engine starts.
            std::ofstream(assets / "Resources/BoosterData.json") << json;
        }
        engine::EngineConfig config;
        config.inMemorySettings = true;
        config.assetsDir = assets.path().string();
        engine.emplace(config);
    }
    void StartWithShippedTable() {
        engine::EngineConfig config;
        config.inMemorySettings = true;
        config.assetsDir = TESSARA_SOURCE_ASSETS;
        engine.emplace(config);
    }
    void TearDown() override {
        engine.reset();
        PlayerDataManager::ResetForTests();
        BoosterDataController::ResetForTests();
    }
};

TEST_F(BoosterDataTest, ShippedTableCoolsTheDrillAndDetonatorForHoursAndTheUndoNotAtAll) {
    StartWithShippedTable();
    engine::LogCapture log;
    // Only lower bounds are checked here, so the table's lengths can be tuned without touching the
    // test as long as they stay at an hour or more.
    EXPECT_GE(BoosterDataController::GetBoosterCooldown(BoosterType::Drill), 3600);
    EXPECT_GE(BoosterDataController::GetBoosterCooldown(BoosterType::Detonator), 3600);
    EXPECT_EQ(BoosterDataController::GetBoosterCooldown(BoosterType::Undo), 0);
    for (BoosterType type : {BoosterType::Drill, BoosterType::Detonator, BoosterType::Undo})
        EXPECT_GE(BoosterDataController::GetAmountOfUses(type), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(BoosterDataTest, MissingTableOrEntryLogsAndCountsAsNoCooldown) {
    StartWithTable("");
    // The capture begins after the engine has started and must still see the missing table, so the
    // table has to be read on lookup and not at start.
    engine::LogCapture log;
    // One lookup gives two errors, one for the table and one for the entry, and still returns a
    // usable 0.
    EXPECT_EQ(BoosterDataController::GetBoosterCooldown(BoosterType::Drill), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Cannot find any BoosterData on Resources"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Cannot find Drill on the dictionary!"));
    EXPECT_EQ(BoosterDataController::GetAmountOfUses(BoosterType::Drill),
              BoosterDataController::defaultAmountOfUses);
}

TEST_F(BoosterDataTest, FirstOfDuplicateEntriesWinsAndBadLengthsCountAsNone) {
    // Drill is listed with 100 and then 5 and must keep 100. Detonator's -30 must come out as 0,
    // while its 3 uses come from a separate list and are unaffected.
    StartWithTable(R"({"boosterCooldowns":[{"boosterType":0,"cooldown":100},{"boosterType":0,"cooldown":5},
                       {"boosterType":1,"cooldown":-30}],
                       "boosterAmounts":[{"boosterType":1,"amountOfUses":3}]})");
    engine::LogCapture log;
    EXPECT_EQ(BoosterDataController::GetBoosterCooldown(BoosterType::Drill), 100);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "Cannot add another entry of typeDrill to dictionary!"));
    EXPECT_EQ(BoosterDataController::GetBoosterCooldown(BoosterType::Detonator), 0);
    EXPECT_EQ(BoosterDataController::GetAmountOfUses(BoosterType::Detonator), 3);
}

TEST_F(BoosterDataTest, UnlimitedPlayAndALinkedAccountScaleEveryLookup) {
    StartWithTable(R"({"boosterCooldowns":[{"boosterType":0,"cooldown":1000}]})");
    // Starts a running cooldown, so that the checks below cover the time left as well as the plain
    // length.
    PlayerDataManager::SaveBoosterUsedTime(BoosterType::Drill);
    EXPECT_EQ(BoosterDataController::GetBoosterCooldown(BoosterType::Drill), 1000);
    EXPECT_EQ(PlayerDataManager::GetBoosterCooldown(BoosterType::Drill).count(), 1000);

    bool linked = true;
    BoosterDataController::SetLinkedAccountCheck([&] { return linked; });
    // A linked account halves the length: 1000 becomes 500.
    EXPECT_EQ(BoosterDataController::GetBoosterCooldown(BoosterType::Drill), 500);
    EXPECT_EQ(PlayerDataManager::GetBoosterCooldown(BoosterType::Drill).count(), 500)
        << "a running cooldown shortens at once";

    // Unlimited play bought (the flag alone, so the running cooldown is not ended by the purchase).
    engine->settings().SetInt(PlayerDataManager::unlimitedPlayKey, 1);
    // The account is still linked, but unlimited play brings the length to 0 whatever the other
    // factor is.
    EXPECT_EQ(BoosterDataController::GetBoosterCooldown(BoosterType::Drill), 0);
    // The used time is still stored; the booster is ready because a length of 0 leaves nothing to
    // wait for.
    EXPECT_TRUE(PlayerDataManager::IsBoosterReady(BoosterType::Drill));
}

} // namespace
} // namespace tessara
