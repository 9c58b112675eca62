/*
 * Turns the parsed tutorial JSON into a TutorialConfig, checking types and ranges on the way. The
 * board size is settled first, because the coordinate and height checks that follow use it as
 * their bound. The helpers either return false or append to a shared error list, and after a
 * rejected entry the rest of its list is still read. Top-level fields that are absent or rejected
 * keep their defaults, so a config comes back whether or not errors were reported.
 */
#include "ui/tutorial/TutorialConfig.h"

#include "engine/scene/Resources.h"
#include "engine/scene/Transform.h"
#include "persistence/GameStateRecords.h"

#include <cmath>
#include <fmt/format.h>

namespace tessara {

namespace {

using Json = engine::Json;

std::string Problem(const std::string& where, const std::string& what) {
    return fmt::format("{}: {}: {}", TutorialConfig::FileName, where, what);
}

// Fractions such as 3.5 are turned down along with strings. The comparison is made in long long,
// so 3000000000 fails the range test instead of being narrowed to int.
bool IsInt(const Json& value, int min, int max) {
    return value.is_number_integer() && value.get<long long>() >= min && value.get<long long>() <= max;
}

// Integers and fractions both pass, and both ends are included: with a maximum of 60, 60 is
// accepted and 60.5 is not.
bool IsNumber(const Json& value, double min, double max) {
    return value.is_number() && std::isfinite(value.get<double>()) && value.get<double>() >= min &&
           value.get<double>() <= max;
}

// [x, y] with both inside a board of `size`.
bool ReadCoord(const Json& value, int size, GridCoord& out) {
    // The array and length tests come first so that value[0] and value[1] exist when they are
    // read. With a size of 6, [5, 0] passes and [6, 0] fails; out is written only on success.
    if (!value.is_array() || value.size() != 2 || !IsInt(value[0], 0, size - 1) ||
        !IsInt(value[1], 0, size - 1))
        return false;
    out = {value[0].get<int>(), value[1].get<int>()};
    return true;
}

// The comparison is between JSON values, so a null or a number simply matches neither name. Case
// matters: "bomb" is rejected.
bool ReadType(const Json& value, TileContent::TileType& out) {
    if (value == "Regular")
        out = TileContent::TileType::Regular;
    else if (value == "Bomb")
        out = TileContent::TileType::Bomb;
    else
        return false;
    return true;
}

// [{"type": "Bomb", "coord": [x, y]}, ...] into `out`; bad entries are reported and left out.
void ReadSpecials(const Json& list, int size, const std::string& where,
                  std::vector<TutorialManager::SpecialTileConfig>& out, std::vector<std::string>& errors) {
    if (!list.is_array()) {
        errors.push_back(Problem(where, "must be a list of {\"type\", \"coord\"}"));
        return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        TutorialManager::SpecialTileConfig special;
        const Json& entry = list[i];
        // A missing key becomes a null value, which ReadType and ReadCoord turn down, so absent
        // and malformed fields end in the same error.
        if (!entry.is_object() || !ReadType(entry.value("type", Json()), special.type) ||
            !ReadCoord(entry.value("coord", Json()), size, special.coord)) {
            errors.push_back(
                Problem(fmt::format("{}[{}]", where, i),
                        fmt::format("needs \"type\" \"Regular\" or \"Bomb\" and \"coord\" [x, y] "
                                    "with 0 <= x, y < {}",
                                    size)));
            continue;
        }
        out.push_back(special);
    }
}

// Names are matched exactly as spelled here. The error text in ReadStep lists the same names, so a
// new kind has to be added in both places.
const std::pair<const char*, TutorialConfig::StepKind> kKinds[] = {
    {"ShapePlace", TutorialConfig::StepKind::ShapePlace},
    {"DrillPlace", TutorialConfig::StepKind::DrillPlace},
    {"DetonatorPlace", TutorialConfig::StepKind::DetonatorPlace},
    {"UndoUse", TutorialConfig::StepKind::UndoUse},
    {"Swipe", TutorialConfig::StepKind::Swipe},
    {"Screen", TutorialConfig::StepKind::Screen},
    {"Test", TutorialConfig::StepKind::Test},
};

// Stops at the first problem, so error holds a single message. On false, step may be partly filled
// and the caller discards it. Optional keys that are absent leave the defaults of Step.
bool ReadStep(const Json& entry, int size, TutorialConfig::Step& step, std::string& error) {
    if (!entry.is_object()) {
        error = "must be an object";
        return false;
    }
    const Json kind = entry.value("kind", Json());
    bool known = false;
    for (auto [name, value] : kKinds)
        if (kind == name) {
            step.kind = value;
            known = true;
        }
    if (!known) {
        error = "\"kind\" must be ShapePlace, DrillPlace, DetonatorPlace, UndoUse, Swipe, Screen or Test";
        return false;
    }
    // A missing text reads as null and fails here, which guarantees that both keys exist for the
    // plain lookups below.
    if (!entry.value("title", Json()).is_string() || !entry.value("description", Json()).is_string()) {
        error = "\"title\" and \"description\" must be localization ids";
        return false;
    }
    step.title = entry["title"].get<std::string>();
    step.description = entry["description"].get<std::string>();
    if (entry.contains("delay")) {
        if (!IsNumber(entry["delay"], 0, 60)) {
            error = "\"delay\" must be seconds from 0 to 60";
            return false;
        }
        step.delay = entry["delay"].get<float>();
    }
    // Only the kinds that place something must name a cell; for the others placeCoords is not read
    // and keeps its default.
    const bool onBoard = step.kind == TutorialConfig::StepKind::ShapePlace ||
                         step.kind == TutorialConfig::StepKind::DrillPlace ||
                         step.kind == TutorialConfig::StepKind::DetonatorPlace;
    if (onBoard && !ReadCoord(entry.value("placeCoords", Json()), size, step.placeCoords)) {
        error = fmt::format("\"placeCoords\" must be [x, y] with 0 <= x, y < {}", size);
        return false;
    }
    // The highlight falls back to the placement cell: placeCoords [2, 3] without highlightCoords
    // highlights [2, 3] too.
    step.highlightCoords = step.placeCoords;
    if (entry.contains("highlightCoords") &&
        !ReadCoord(entry["highlightCoords"], size, step.highlightCoords)) {
        error = fmt::format("\"highlightCoords\" must be [x, y] with 0 <= x, y < {}", size);
        return false;
    }
    if (entry.contains("blockTrayAtEnd")) {
        if (!entry["blockTrayAtEnd"].is_boolean()) {
            error = "\"blockTrayAtEnd\" must be true or false";
            return false;
        }
        step.blockTrayAtEnd = entry["blockTrayAtEnd"].get<bool>();
    }
    if (entry.contains("targetRotation")) {
        if (!IsInt(entry["targetRotation"], 0, 4)) {
            error = "\"targetRotation\" must be 0 to 4 quarter turns";
            return false;
        }
        step.targetRotation = entry["targetRotation"].get<int>();
    }
    if (entry.contains("swipeLeft")) {
        if (!entry["swipeLeft"].is_boolean()) {
            error = "\"swipeLeft\" must be true or false";
            return false;
        }
        step.swipeLeft = entry["swipeLeft"].get<bool>();
    }
    return true;
}

void ReadShapes(const Json& list, std::vector<TutorialConfig::Shape>& out, std::vector<std::string>& errors) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& entry = list[i];
        const std::string where = fmt::format("shapes[{}]", i);
        if (!entry.is_object() || !entry.value("shape", Json()).is_string()) {
            errors.push_back(Problem(where, "needs \"shape\", the name of a base shape"));
            continue;
        }
        TutorialConfig::Shape shape;
        shape.shape = entry["shape"].get<std::string>();
        // One bad extra block drops the whole shape, whereas a bad special tile drops only itself.
        // The special tiles are read even when the shape is already lost, so one pass reports both
        // kinds of mistake.
        bool good = true;
        for (const Json& c : entry.value("extraCoords", Json::array())) {
            if (!c.is_array() || c.size() != 3 || !IsInt(c[0], -5, 5) || !IsInt(c[1], -5, 5) ||
                !IsInt(c[2], 1, 20)) {
                errors.push_back(
                    Problem(where, "\"extraCoords\" entries must be [x, y, height] with height 1 to 20"));
                good = false;
                break;
            }
            shape.extraCoords.push_back({c[0].get<int>(), c[1].get<int>(), c[2].get<int>()});
        }
        // Shape cells are offsets from its origin: any small offset is a cell the base shape may have.
        if (entry.contains("specialTiles"))
            ReadSpecials(entry["specialTiles"], 5, where + ".specialTiles", shape.specialTiles, errors);
        if (good) out.push_back(std::move(shape));
    }
}

} // namespace

TutorialConfig TutorialConfig::FromJson(const Json& json, std::vector<std::string>& errors) {
    TutorialConfig config;
    if (!json.is_object()) {
        errors.push_back(fmt::format("{}: must be a JSON object", FileName));
        return config;
    }
    // A rejected size leaves the default of 6 in place, and all later bounds are then checked
    // against 6.
    if (json.contains("boardSize")) {
        if (IsInt(json["boardSize"], 3, SavedGame::Limits::MaxBoardSize))
            config.boardSize = json["boardSize"].get<int>();
        else
            errors.push_back(
                Problem("boardSize", fmt::format("must be 3 to {}", SavedGame::Limits::MaxBoardSize)));
    }
    if (json.contains("textFadeDuration")) {
        if (IsNumber(json["textFadeDuration"], 0, 10))
            config.textFadeDuration = json["textFadeDuration"].get<float>();
        else
            errors.push_back(Problem("textFadeDuration", "must be seconds from 0 to 10"));
    }
    const int size = config.boardSize;
    // The grid starts at 0 everywhere, so fewer or shorter rows in the file leave the remaining
    // cells empty.
    config.heights = IntGrid(size, size, 0);
    const Json heights = json.value("heights", Json::array());
    // The loss depends on the level of the mistake: too many rows discard all heights, an overlong
    // row loses that row, and a bad number leaves only its own cell at 0.
    if (!heights.is_array() || heights.size() > static_cast<std::size_t>(size))
        errors.push_back(Problem("heights", fmt::format("must be at most {} rows of heights", size)));
    else
        for (std::size_t y = 0; y < heights.size(); ++y) {
            const Json& row = heights[y];
            if (!row.is_array() || row.size() > static_cast<std::size_t>(size)) {
                errors.push_back(
                    Problem(fmt::format("heights[{}]", y), fmt::format("must be at most {} heights", size)));
                continue;
            }
            for (std::size_t x = 0; x < row.size(); ++x) {
                if (!IsInt(row[x], 0, 20)) {
                    errors.push_back(
                        Problem(fmt::format("heights[{}][{}]", y, x), "must be a height from 0 to 20"));
                    continue;
                }
                // The outer list is y and the inner one x, so the value at heights[2][4] lands at
                // x = 4, y = 2.
                config.heights.Set(static_cast<int>(x), static_cast<int>(y), row[x].get<int>());
            }
        }
    if (json.contains("specialTiles"))
        ReadSpecials(json["specialTiles"], size, "specialTiles", config.specialTiles, errors);
    // An absent list defaults to an empty array, so only a value of another type is an error.
    const Json shapes = json.value("shapes", Json::array());
    if (shapes.is_array())
        ReadShapes(shapes, config.shapes, errors);
    else
        errors.push_back(Problem("shapes", "must be a list"));
    const Json steps = json.value("steps", Json::array());
    // Steps are read last, so this return still hands back the board and shapes read so far.
    if (!steps.is_array()) {
        errors.push_back(Problem("steps", "must be a list"));
        return config;
    }
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // A fresh Step for each entry keeps optional values of one entry from carrying over into
        // the next.
        Step step;
        std::string error;
        if (ReadStep(steps[i], size, step, error))
            config.steps.push_back(std::move(step));
        else
            errors.push_back(Problem(fmt::format("steps[{}]", i), error));
    }
    return config;
}

TutorialConfig TutorialConfig::Load(const engine::Resources& resources, std::vector<std::string>& errors) {
    std::optional<Json> json = resources.LoadConfigJson("tutorial");
    // This result adds nothing to errors, and its heights grid is default-constructed rather than
    // sized to boardSize as FromJson does for an object.
    if (!json) return TutorialConfig{};
    return FromJson(*json, errors);
}

} // namespace tessara
