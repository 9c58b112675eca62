#pragma once
// The ordered table of difficulty stages (stage 0 first). The stage manager enters the next stage
// once the score is strictly greater than its scoreToReach, and hands the stage's configuration to
// the shape generator: the range of target difficulties and the weights of the top-block types.
// The table is configuration, stored as "config/stages.json".

#include "core/TileContent.h"
#include "engine/platform/JsonRecord.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Resources;
}

namespace tessara {

class StageData {
public:
    // One block type with its weight in the generator's top-block pool.
    struct TileContentChance {
        TileContent::TileType tileType = TileContent::TileType::Regular;
        // Number of entries of this type in the pool (the stored name keeps its historical spelling).
        int appeareanceRate = 0;

        void Write(engine::JsonWriter& w) const {
            w.Put("tileType", tileType).Put("appeareanceRate", appeareanceRate);
        }
        void Read(const engine::JsonReader& r) {
            r.Get("tileType", tileType);
            r.Get("appeareanceRate", appeareanceRate);
        }
        bool operator==(const TileContentChance&) const = default;
    };

    struct StageConfig {
        // The stage is entered once the score is strictly greater than this.
        int scoreToReach = 0;
        // Range of target difficulties drawn for generated shapes, both ends included.
        int minDifficulty = 0;
        int maxDifficulty = 0;
        std::vector<TileContentChance> topTileTypesChance;

        void Write(engine::JsonWriter& w) const {
            w.Put("scoreToReach", scoreToReach)
                .Put("minDifficulty", minDifficulty)
                .Put("maxDifficulty", maxDifficulty)
                .Put("topTileTypesChance", topTileTypesChance);
        }
        void Read(const engine::JsonReader& r) {
            r.Get("scoreToReach", scoreToReach);
            r.Get("minDifficulty", minDifficulty);
            r.Get("maxDifficulty", maxDifficulty);
            r.Get("topTileTypesChance", topTileTypesChance);
        }
        bool operator==(const StageConfig&) const = default;
    };

    // Name of the stage table under the assets' config folder.
    static constexpr const char* ConfigName = "stages";

    std::vector<StageConfig> stageConfigs;

    void Write(engine::JsonWriter& w) const { w.Put("stageConfigs", stageConfigs); }
    void Read(const engine::JsonReader& r) { r.Get("stageConfigs", stageConfigs); }

    // A usable table has at least one stage, ranges with min <= max, non-negative weights, known block
    // types and thresholds that never go down. The answer names the first problem found.
    bool Validate(std::string* error = nullptr) const;

    // Reads a table from its JSON object; an unusable table gives nullptr and the reason in `error`.
    static std::shared_ptr<StageData> FromJson(const engine::Json& json, std::string* error = nullptr);
    // Loads "config/<name>.json"; a missing or unusable table is logged and gives nullptr.
    static std::shared_ptr<StageData> Load(const engine::Resources& resources,
                                           const std::string& name = ConfigName);
};

} // namespace tessara
