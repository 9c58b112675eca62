/*
 * Loads the game's data files ahead of play and turns values that the game could not use into
 * one-line messages. Run first makes sure that the folder holds Resources and config, then reads
 * the gameplay config, whose board size sets the limits for the shapes, and hands the other files
 * to one check per kind. The messages collect in a single vector in the order of the checks. A bad
 * value does not end a check, so one run can report several problems; a file that cannot be read
 * skips only its own remaining tests. The objects built here are thrown away afterwards.
 */
#include "app/AssetCheck.h"

#include "core/ShapeDataObject.h"
#include "core/StageData.h"
#include "core/data/BoosterData.h"
#include "core/data/ShapeData.h"
#include "engine/platform/JsonRecord.h"
#include "engine/scene/Resources.h"
#include "monetisation/AdsConfig.h"
#include "monetisation/AdsRemoteSettings.h"
#include "persistence/DailyRewardManager.h"
#include "persistence/GameStateRecords.h"
#include "progression/StyleData.h"
#include "scenes/GameplayConfig.h"
#include "ui/DailyRewardPopup.h"
#include "ui/tutorial/TutorialConfig.h"

#include <filesystem>
#include <fmt/format.h>

namespace tessara {

namespace {

namespace fs = std::filesystem;

// Ranges of the data assets. Weights and difficulties are small numbers in the shipped data; the
// limits leave room for new content while keeping every pool and sum far from overflow.
constexpr int kMaxDifficulty = 100;
constexpr int kMaxWeight = 1000;
constexpr int kMaxStages = 1000;
// One hundred million stays well inside a 32-bit int, whose largest value is about 2.1 billion.
constexpr int kMaxScoreToReach = 100000000;
// Seven days, 604800 seconds, which a float holds exactly, so a cooldown of just one week still
// passes.
constexpr float kMaxCooldownSeconds = 7 * 24 * 3600;
constexpr int kMaxUses = 99;

// Writes into the caller's vector through a reference, so the object must not outlive that vector,
// and text that others append to the same vector keeps its place in the order.
class Problems {
public:
    explicit Problems(std::vector<std::string>& out) : out_(out) {}
    // Adds "<file>: "<field>" is <value>; it must be <range>" unless min <= value <= max.
    template <class T>
    void Range(const std::string& file, const std::string& field, T value, T min, T max) {
        // The test is negated as a whole so that NaN, for which both comparisons are false, is
        // reported too. T is deduced from value, min and max together, so they must share one
        // type; that is why callers cast sizes and enums to int and write 0.0f beside a float.
        if (!(value >= min && value <= max))
            out_.push_back(
                fmt::format("{}: \"{}\" is {}; it must be from {} to {}", file, field, value, min, max));
    }
    void Add(std::string problem) { out_.push_back(std::move(problem)); }

private:
    std::vector<std::string>& out_;
};

// Each shape file is judged by itself, and the board size decides how far its cells may lie from
// the origin.
void CheckShapes(const engine::Resources& resources, int boardSize, Problems& problems) {
    const std::vector<engine::JsonAsset> assets = resources.LoadAllJson("BaseShapeData");
    // The loop below does nothing for an empty folder, so the lack of shapes has to be reported
    // here.
    if (assets.empty()) problems.Add("Resources/BaseShapeData: there are no shape definitions");
    for (const engine::JsonAsset& asset : assets) {
        const std::string file = "Resources/" + asset.path + ".json";
        // The order matters: "data" is looked up only once the root is known to be an object that
        // contains it.
        if (!asset.data.is_object() || !asset.data.contains("data") || !asset.data["data"].is_object()) {
            problems.Add(file + ": the file needs a \"data\" object with the definition");
            continue;
        }
        ShapeData shape;
        // After a failed conversion the fields cannot be relied on, so the range checks are
        // skipped for this file and the next one follows.
        if (!engine::FromJsonValue(asset.data["data"], shape)) {
            problems.Add(file + ": \"data\" has a value of the wrong type");
            continue;
        }
        // The name comes from the asset, not from the JSON, and is set before Validate looks at
        // the shape.
        shape.name = asset.name;
        problems.Range(file, "data.baseDifficulty", shape.baseDifficulty, 0, kMaxDifficulty);
        problems.Range(file, "data.appearanceRate", shape.appearanceRate, 0, kMaxWeight);
        problems.Range(file, "data.baseCoordinates (count)", static_cast<int>(shape.baseCoordinates.size()),
                       1, SavedGame::Limits::MaxShapeCells);
        // A shape must fit on the board: every cell within one board's width of the origin, and the
        // whole shape no wider or taller than the board.
        const int reach = boardSize - 1;
        // All four bounds start at 0, so the origin counts as part of the extent: cells from x = 2
        // to x = 4 give a width of 1 + 4 - 0 = 5.
        int minX = 0, maxX = 0, minY = 0, maxY = 0;
        for (std::size_t i = 0; i < shape.baseCoordinates.size(); ++i) {
            const GridCoord cell = shape.baseCoordinates[i];
            const std::string where = fmt::format("data.baseCoordinates[{}]", i);
            problems.Range(file, where + ".x", cell.x, -reach, reach);
            problems.Range(file, where + ".y", cell.y, -reach, reach);
            minX = std::min(minX, cell.x), maxX = std::max(maxX, cell.x);
            minY = std::min(minY, cell.y), maxY = std::max(maxY, cell.y);
        }
        // Cells can each be within reach and still span too much: on a board of 8, x = -4 and x =
        // 4 pass, but 1 + 4 + 4 = 9 is too wide. Range only reports, so extreme coordinates still
        // arrive here; 1LL makes the sum a long long, which they cannot overflow.
        if (1LL + maxX - minX > boardSize || 1LL + maxY - minY > boardSize)
            problems.Add(
                fmt::format("{}: the shape is wider or taller than the board ({} cells)", file, boardSize));
        // Layers count from 0, so the highest one allowed is one below the stack height. The
        // message calls the field z, while the struct holds it as layer.
        for (std::size_t i = 0; i < shape.coordinates.size(); ++i)
            problems.Range(file, fmt::format("data.coordinates[{}].z", i), shape.coordinates[i].layer, 0,
                           SavedGame::Limits::MaxStackHeight - 1);
        // Runs even when ranges have failed, so a file can get this message on top of the earlier
        // ones.
        if (std::string error; !shape.Validate(&error)) problems.Add(file + ": " + error);
    }
}

void CheckBoosters(const engine::Resources& resources, Problems& problems) {
    const std::string file = std::string("Resources/") + BoosterData::ResourcePath + ".json";
    std::optional<engine::Json> json = resources.LoadJson(BoosterData::ResourcePath);
    BoosterData data;
    // The empty optional is tested first, so json is dereferenced only when there is a value. A
    // missing file and a malformed one share one message.
    if (!json || !json->is_object() || !engine::FromJsonValue(*json, data)) {
        problems.Add(file + ": the file is missing or not a booster table");
        return;
    }
    for (std::size_t i = 0; i < data.boosterCooldowns.size(); ++i) {
        const auto& entry = data.boosterCooldowns[i];
        // An enum variable can hold a number that none of its enumerators has, so the type is
        // checked as an int from 0 to 2.
        problems.Range(file, fmt::format("boosterCooldowns[{}].boosterType", i),
                       static_cast<int>(entry.boosterType), 0, 2);
        problems.Range(file, fmt::format("boosterCooldowns[{}].cooldown", i), entry.cooldown, 0.0f,
                       kMaxCooldownSeconds);
    }
    for (std::size_t i = 0; i < data.boosterAmounts.size(); ++i) {
        const auto& entry = data.boosterAmounts[i];
        problems.Range(file, fmt::format("boosterAmounts[{}].boosterType", i),
                       static_cast<int>(entry.boosterType), 0, 2);
        problems.Range(file, fmt::format("boosterAmounts[{}].amountOfUses", i), entry.amountOfUses, 0,
                       kMaxUses);
    }
}

void CheckStages(const engine::Resources& resources, Problems& problems) {
    const std::string file = std::string("config/") + StageData::ConfigName + ".json";
    std::optional<engine::Json> json = resources.LoadConfigJson(StageData::ConfigName);
    std::string error;
    // FromJson fills error only if there was JSON to read; without it the pointer stays null and
    // the message below names the file itself as the cause.
    std::shared_ptr<StageData> data = json ? StageData::FromJson(*json, &error) : nullptr;
    if (!data) {
        problems.Add(file + ": " + (json ? error : "the file is missing or not valid JSON"));
        return;
    }
    // A table without stages is reported as a count of 0, and the loop below then has nothing to
    // do.
    problems.Range(file, "stageConfigs (count)", static_cast<int>(data->stageConfigs.size()), 1, kMaxStages);
    for (std::size_t i = 0; i < data->stageConfigs.size(); ++i) {
        const StageData::StageConfig& stage = data->stageConfigs[i];
        // The prefix makes messages point at one entry, such as stageConfigs[2].scoreToReach, with
        // indexes from 0.
        const std::string at = fmt::format("stageConfigs[{}].", i);
        problems.Range(file, at + "scoreToReach", stage.scoreToReach, 0, kMaxScoreToReach);
        problems.Range(file, at + "minDifficulty", stage.minDifficulty, 0, kMaxDifficulty);
        problems.Range(file, at + "maxDifficulty", stage.maxDifficulty, 0, kMaxDifficulty);
        for (std::size_t j = 0; j < stage.topTileTypesChance.size(); ++j)
            problems.Range(file, at + fmt::format("topTileTypesChance[{}].appeareanceRate", j),
                           stage.topTileTypesChance[j].appeareanceRate, 0, kMaxWeight);
    }
}

void CheckStyles(const engine::Resources& resources, Problems& problems) {
    const std::vector<engine::JsonAsset> assets = resources.LoadAllJson("Styles");
    if (assets.empty()) problems.Add("Resources/Styles: there are no styles");
    // Only the success of FromJson counts here; the style it builds is dropped at once.
    for (const engine::JsonAsset& asset : assets)
        if (std::string error; !StyleData::FromJson(asset.data, &error))
            problems.Add("Resources/" + asset.path + ".json: " + error);
}

// The tutorial's own values, and every base shape it offers must exist.
void CheckTutorial(const engine::Resources& resources, Problems& problems) {
    std::vector<std::string> errors;
    const TutorialConfig tutorial = TutorialConfig::Load(resources, errors);
    for (const std::string& error : errors)
        problems.Add(error);
    // The shapes that were read are checked even if Load reported errors. LoadJson serves as the
    // existence test, and its content is not looked at.
    for (const TutorialConfig::Shape& shape : tutorial.shapes)
        if (!resources.LoadJson(std::string(ShapeDataObject::Folder) + "/" + shape.shape))
            problems.Add(std::string(TutorialConfig::FileName) + ": there is no base shape \"" + shape.shape +
                         "\" in Resources/" + ShapeDataObject::Folder);
}

// The ads' pacing record and their configuration: optional, and usable when present.
void CheckAds(const engine::Resources& resources, Problems& problems) {
    const std::string settingsFile = std::string("Resources/") + AdsRemoteSettings::resourcePath + ".json";
    // A missing file gives an empty optional and passes without a message.
    if (std::optional<engine::Json> data = resources.LoadJson(AdsRemoteSettings::resourcePath)) {
        AdsRemoteSettings settings;
        if (!engine::FromJsonValue(*data, settings))
            problems.Add(settingsFile + ": a value has the wrong type");
        // A wrong type does not skip this step: the record checks whatever values it holds by
        // then. The returned vector lives until the loop ends, so its strings can be moved out.
        for (std::string& problem : settings.Problems(settingsFile))
            problems.Add(std::move(problem));
    }
    const std::string configFile = std::string("config/") + AdsConfig::configName + ".json";
    if (std::optional<engine::Json> data = resources.LoadConfigJson(AdsConfig::configName)) {
        AdsConfig config;
        if (!engine::FromJsonValue(*data, config)) problems.Add(configFile + ": a value has the wrong type");
        for (std::string& problem : config.Problems(configFile))
            problems.Add(std::move(problem));
    }
}

} // namespace

std::vector<std::string> AssetCheck::Run(const engine::Resources& resources) {
    std::vector<std::string> found;
    // With an error code, is_directory answers false for a path that cannot be examined instead of
    // throwing.
    std::error_code ec;
    const fs::path root(resources.root());
    if (!fs::is_directory(root / "Resources", ec) || !fs::is_directory(root / "config", ec)) {
        found.push_back(
            "the folder '" + resources.root() +
            "' holds no game assets (no Resources/ and config/ folders in it); pass --assets with "
            "the game's assets folder");
        // Going on would add a message for file after file and bury the one cause.
        return found;
    }
    Problems problems(found);
    // Must come before CheckShapes, which needs the board size. Load appends its own messages
    // straight to found, the vector that problems refers to.
    const GameplayConfig config = GameplayConfig::Load(resources, found);
    CheckShapes(resources, config.boardSize, problems);
    CheckBoosters(resources, problems);
    CheckStages(resources, problems);
    CheckStyles(resources, problems);
    CheckTutorial(resources, problems);
    CheckAds(resources, problems);
    // The daily gift's table is optional; when present it must be usable.
    if (std::optional<engine::Json> gifts = resources.LoadConfigJson(DailyRewardPopup::configName)) {
        if (std::string error; !DailyRewardManager::ReadTiers(*gifts, &error))
            problems.Add(std::string("config/") + DailyRewardPopup::configName + ".json: " + error);
    }
    // Application prints each entry to stderr and exits with code 2; an empty vector lets the
    // start go on.
    return found;
}

} // namespace tessara
