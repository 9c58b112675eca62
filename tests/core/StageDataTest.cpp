/*
 * Checks the stage table from two sides. The shipped table, loaded from the source assets, is held
 * to rules of balance between neighbouring stages, while small JSON texts go straight to the
 * parser to show which tables it refuses, with what reason, and which values it reads. The loading
 * tests go through StageData::Load, the parsing tests through StageData::FromJson; both give a
 * null table on failure, the first with a logged error and the second with a text in the error
 * argument.
 */
#include "core/StageData.h"
#include "core/ShapeDataObject.h"
#include "engine/platform/Log.h"
#include "engine/scene/Resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

namespace tessara {
namespace {

using Type = model::BlockType;

// Adds up the rates of the bomb entries, so a stage without one weighs 0, the same as a stage
// listing bombs at rate 0.
int BombWeight(const StageData::StageConfig& stage) {
    int weight = 0;
    for (const auto& chance : stage.topTileTypesChance)
        if (chance.tileType == Type::Bomb) weight += chance.appeareanceRate;
    return weight;
}

TEST(StageDataTest, ShippedTableStartsFlatAndBringsDifficultyAndBombsInLater) {
    engine::Resources resources(TESSARA_SOURCE_ASSETS);
    std::shared_ptr<StageData> table = StageData::Load(resources);
    ASSERT_TRUE(table);
    ASSERT_GE(table->stageConfigs.size(), 3u);

    // Starting from INT_MAX lets the first shape loaded set the minimum.
    int smallestBase = INT_MAX;
    for (const auto& shape : resources.LoadAll<ShapeDataObject>(ShapeDataObject::Folder))
        smallestBase = std::min(smallestBase, shape->Data()->BaseDifficulty());
    const StageData::StageConfig& first = table->stageConfigs.front();
    EXPECT_EQ(first.scoreToReach, 0);
    EXPECT_LE(first.maxDifficulty, smallestBase) << "the first stage must offer flat shapes only";
    EXPECT_EQ(BombWeight(first), 0);

    // Thresholds must rise strictly, whereas neighbouring stages may share a difficulty limit.
    for (std::size_t i = 1; i < table->stageConfigs.size(); ++i) {
        const auto& previous = table->stageConfigs[i - 1];
        const auto& stage = table->stageConfigs[i];
        EXPECT_GT(stage.scoreToReach, previous.scoreToReach) << i;
        EXPECT_GE(stage.maxDifficulty, previous.maxDifficulty) << i;
        EXPECT_GE(stage.minDifficulty, previous.minDifficulty) << i;
    }
    // At least three stages were asserted above, so index 1 is not the last stage and these two
    // expectations cannot contradict each other.
    EXPECT_GT(BombWeight(table->stageConfigs.back()), 0);
    EXPECT_EQ(BombWeight(table->stageConfigs[1]), 0) << "bombs come in gradually, not in the second stage";
}

TEST(StageDataTest, UnusableTablesGiveAClearReason) {
    struct Case {
        const char* json;
        const char* reason;
    };
    // The reasons are matched as parts of the message, so its other words may change freely, but
    // numbers such as the 4 and 2 of the inverted range must be named.
    const Case cases[] = {
        {R"([])", "\"stageConfigs\" array"},
        {R"({"stageConfigs":{}})", "\"stageConfigs\" array"},
        {R"({"stageConfigs":[]})", "no stages"},
        {R"({"stageConfigs":[3]})", "must be an object"},
        {R"({"stageConfigs":[{"minDifficulty":4,"maxDifficulty":2}]})",
         "minDifficulty 4 is above maxDifficulty 2"},
        {R"({"stageConfigs":[{"scoreToReach":10},{"scoreToReach":5}]})", "below the previous"},
        {R"({"stageConfigs":[{"topTileTypesChance":[{"tileType":5,"appeareanceRate":1}]}]})",
         "unknown tileType 5"},
        {R"({"stageConfigs":[{"topTileTypesChance":[{"tileType":1,"appeareanceRate":-1}]}]})", "is negative"},
    };
    for (const Case& c : cases) {
        // A new string for each case keeps the message of one table from satisfying the next.
        std::string error;
        EXPECT_EQ(StageData::FromJson(engine::Json::parse(c.json), &error), nullptr) << c.json;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.json << ": " << error;
    }
}

TEST(StageDataTest, ReadsEveryFieldOfAStage) {
    auto table = StageData::FromJson(engine::Json::parse(
        R"({"stageConfigs":[{"scoreToReach":0,"minDifficulty":1,"maxDifficulty":1,"topTileTypesChance":[]},
            {"scoreToReach":300,"minDifficulty":2,"maxDifficulty":6,
             "topTileTypesChance":[{"tileType":0,"appeareanceRate":9},{"tileType":1,"appeareanceRate":1}]}]})"));
    ASSERT_TRUE(table);
    ASSERT_EQ(table->stageConfigs.size(), 2u);
    // The second stage is the one compared because its numbers all differ from each other, so
    // swapped fields would show. The first stage also proves that an empty chance list is
    // accepted.
    const auto& stage = table->stageConfigs[1];
    EXPECT_EQ(stage.scoreToReach, 300);
    EXPECT_EQ(stage.minDifficulty, 2);
    EXPECT_EQ(stage.maxDifficulty, 6);
    std::vector<StageData::TileContentChance> expected{{Type::Regular, 9}, {Type::Bomb, 1}};
    EXPECT_EQ(stage.topTileTypesChance, expected);
}

TEST(StageDataTest, MissingTableIsLogged) {
    engine::Resources resources(TESSARA_SOURCE_ASSETS);
    // The capture has to exist before Load runs, or the error would go by unseen.
    engine::LogCapture log;
    EXPECT_EQ(StageData::Load(resources, "no-such-table"), nullptr);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "Could not load the stage table config/no-such-table.json"));
}

} // namespace
} // namespace tessara
