/*
 * Turns stage JSON into a table that has passed its checks, or into nothing at all. Load fetches
 * the JSON and hands it to FromJson, which checks the outer form, fills the records and then runs
 * Validate. The reason for a refusal travels back through the error string, and Load writes it to
 * the log.
 */
#include "core/StageData.h"

#include "engine/platform/Log.h"
#include "engine/scene/Resources.h"

namespace tessara {
namespace {

// Returns false so that a failed check can report and leave in one statement; with a null error
// the text is dropped.
bool Fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

} // namespace

bool StageData::Validate(std::string* error) const {
    if (stageConfigs.empty()) return Fail(error, "the stage table has no stages; it needs at least stage 0");
    for (std::size_t i = 0; i < stageConfigs.size(); ++i) {
        const StageConfig& stage = stageConfigs[i];
        const std::string who = "stage " + std::to_string(i) + ": ";
        if (stage.minDifficulty > stage.maxDifficulty)
            return Fail(error, who + "minDifficulty " + std::to_string(stage.minDifficulty) +
                                   " is above maxDifficulty " + std::to_string(stage.maxDifficulty));
        // Equal thresholds pass: with 0, 100, 100 a score of 101 goes from stage 0 straight to
        // stage 2. A falling one would be hidden, since the stage manager stops at the first
        // threshold not yet passed.
        if (i > 0 && stage.scoreToReach < stageConfigs[i - 1].scoreToReach)
            return Fail(error, who + "scoreToReach " + std::to_string(stage.scoreToReach) +
                                   " is below the previous stage's " +
                                   std::to_string(stageConfigs[i - 1].scoreToReach));
        for (const TileContentChance& chance : stage.topTileTypesChance) {
            int type = static_cast<int>(chance.tileType);
            if (type != static_cast<int>(TileContent::TileType::Regular) &&
                type != static_cast<int>(TileContent::TileType::Bomb))
                return Fail(error,
                            who + "unknown tileType " + std::to_string(type) + " (0 = Regular, 1 = Bomb)");
            // Zero is accepted and gives the type no entries in the pool.
            if (chance.appeareanceRate < 0)
                return Fail(error, who + "appeareanceRate " + std::to_string(chance.appeareanceRate) +
                                       " is negative");
        }
    }
    return true;
}

std::shared_ptr<StageData> StageData::FromJson(const engine::Json& json, std::string* error) {
    if (!json.is_object() || !json.contains("stageConfigs") || !json["stageConfigs"].is_array()) {
        Fail(error, "the stage table must be an object with a \"stageConfigs\" array");
        return nullptr;
    }
    auto data = std::make_shared<StageData>();
    // The sizes must match because a stage is known by its index: a dropped entry would shift
    // every later stage down.
    if (!engine::FromJsonValue(json, *data) || data->stageConfigs.size() != json["stageConfigs"].size()) {
        Fail(error, "every entry of \"stageConfigs\" must be an object");
        return nullptr;
    }
    if (!data->Validate(error)) return nullptr;
    return data;
}

std::shared_ptr<StageData> StageData::Load(const engine::Resources& resources, const std::string& name) {
    std::optional<engine::Json> json = resources.LoadConfigJson(name);
    if (!json) {
        engine::Log::Error("Could not load the stage table config/" + name + ".json");
        return nullptr;
    }
    std::string error;
    std::shared_ptr<StageData> data = FromJson(*json, &error);
    if (!data) engine::Log::Error("The stage table config/" + name + ".json is not usable: " + error);
    return data;
}

} // namespace tessara
