/*
 * Builds a GameplayConfig by starting from the defaults and overwriting a field only when the JSON
 * value has the right type and range. Two tables tie JSON keys to member pointers and limits, so
 * one loop serves the whole numbers and another the floats, while positions and the tutorial flag
 * are handled apart. A rejected value adds a message and parsing goes on, so one pass can report
 * several problems. One Load hands the messages back; the other logs them.
 */
#include "scenes/GameplayConfig.h"

#include "engine/platform/Log.h"
#include "engine/scene/Resources.h"
#include "persistence/GameStateRecords.h"

#include <cmath>
#include <filesystem>
#include <fmt/format.h>

namespace tessara {

namespace {

// The shapes of the base set are up to five cells long, and the tray must offer at least one shape.
constexpr int kMinBoardSize = 5;
constexpr int kMaxTraySlots = 5;
constexpr float kWorldLimit = 1000; // world units: far beyond any screen

// One row ties a JSON key to the member it sets and to its inclusive limits. Another whole-number
// setting needs a member and a row in kInts, with no new parsing code.
struct IntRange {
    const char* key;
    int GameplayConfig::*member;
    int min, max;
};
struct FloatRange {
    const char* key;
    float GameplayConfig::*member;
    float min, max;
};

constexpr IntRange kInts[] = {
    {"boardSize", &GameplayConfig::boardSize, kMinBoardSize, SavedGame::Limits::MaxBoardSize},
    {"traySlots", &GameplayConfig::traySlots, 1, kMaxTraySlots},
};
constexpr FloatRange kFloats[] = {
    {"trayLength", &GameplayConfig::trayLength, 0.1f, 100},
    {"shapeScale", &GameplayConfig::shapeScale, 0.05f, 5},
    {"shapeDraggingUpOffset", &GameplayConfig::shapeDraggingUpOffset, -50, 50},
    {"shapeDragSpeed", &GameplayConfig::shapeDragSpeed, 0.1f, 10000},
    {"boosterTrayLength", &GameplayConfig::boosterTrayLength, 0.1f, 100},
    {"gameOverDelay", &GameplayConfig::gameOverDelay, 0, 60},
    {"minSwipe", &GameplayConfig::minSwipe, 1, 10000},
    {"tapTimeLimit", &GameplayConfig::tapTimeLimit, 0.01f, 5},
};

// The value as the file has it, shortened for a one-line message.
std::string Shown(const engine::Json& value) {
    std::string text = value.dump();
    // Counts bytes: a text of 41 is cut to 37 plus three dots, which makes 40, while one of
    // exactly 40 stays whole.
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

// For a traySlots of 9 this gives: config/gameplay.json: "traySlots" is 9; it must be a whole
// number from 1 to 5.
std::string Problem(const char* key, const engine::Json& value, const std::string& range) {
    return fmt::format("{}: \"{}\" is {}; it must be {}", GameplayConfig::FileName, key, Shown(value), range);
}

bool InRange(const engine::Json& value, double min, double max) {
    if (!value.is_number()) return false;
    // Measured as a double before the caller narrows it: 4294967299 is refused for traySlots,
    // where a 32-bit int could turn it into 3 and let it pass.
    const double number = value.get<double>();
    return std::isfinite(number) && number >= min && number <= max;
}

// The `count` components of a position, each within [-kWorldLimit, kWorldLimit]; empty when the
// value is not that.
std::vector<float> Components(const engine::Json& value, std::size_t count) {
    // An empty result can stand for a rejected value because the callers ask for 2 or 3
    // components, never 0.
    if (!value.is_array() || value.size() != count) return {};
    std::vector<float> components;
    for (const engine::Json& component : value) {
        // One bad component rejects the whole position, so a position is never half from the file
        // and half from the defaults.
        if (!InRange(component, -kWorldLimit, kWorldLimit)) return {};
        components.push_back(component.get<float>());
    }
    return components;
}

} // namespace

GameplayConfig GameplayConfig::FromJson(const engine::Json& json, std::vector<std::string>& errors) {
    GameplayConfig config;
    if (!json.is_object()) {
        errors.push_back(fmt::format("{}: the file must hold one JSON object", FileName));
        return config;
    }
    for (const IntRange& field : kInts) {
        if (!json.contains(field.key)) continue;
        const engine::Json& value = json.at(field.key);
        // The type is tested apart from the range because InRange also takes fractions: 3 is
        // accepted for traySlots, but 3.0 is parsed as a float and refused.
        if (value.is_number_integer() && InRange(value, field.min, field.max))
            config.*field.member = value.get<int>();
        else
            errors.push_back(
                Problem(field.key, value, fmt::format("a whole number from {} to {}", field.min, field.max)));
    }
    for (const FloatRange& field : kFloats) {
        if (!json.contains(field.key)) continue;
        const engine::Json& value = json.at(field.key);
        if (InRange(value, field.min, field.max))
            config.*field.member = value.get<float>();
        else
            errors.push_back(
                Problem(field.key, value, fmt::format("a number from {} to {}", field.min, field.max)));
    }
    // `assign` runs only on exactly `count` components, so the indexes used in each call below
    // must stay under the count passed with them.
    auto position = [&](const char* key, std::size_t count, auto assign) {
        if (!json.contains(key)) return;
        const std::vector<float> components = Components(json.at(key), count);
        if (components.empty())
            errors.push_back(Problem(
                key, json.at(key),
                fmt::format("an array of {} numbers from {} to {}", count, -kWorldLimit, kWorldLimit)));
        else
            assign(components);
    };
    position("boardPosition", 3, [&](const auto& c) { config.boardPosition = {c[0], c[1], c[2]}; });
    position("trayPosition", 2, [&](const auto& c) { config.trayPosition = {c[0], c[1]}; });
    position("boosterTrayPosition", 2, [&](const auto& c) { config.boosterTrayPosition = {c[0], c[1]}; });
    if (json.contains("showTutorial")) {
        if (json.at("showTutorial").is_boolean())
            config.showTutorial = json.at("showTutorial").get<bool>();
        else
            errors.push_back(Problem("showTutorial", json.at("showTutorial"), "true or false"));
    }
    return config;
}

GameplayConfig GameplayConfig::Load(const engine::Resources& resources, std::vector<std::string>& errors) {
    std::optional<engine::Json> json = resources.LoadConfigJson("gameplay");
    if (json) return FromJson(*json, errors);
    std::error_code ec;
    // No JSON can mean a missing file or an unreadable one, and only a file that exists is
    // reported. The error code keeps exists from throwing; if the check itself fails, the file
    // counts as missing.
    if (std::filesystem::exists(resources.AssetPath(FileName), ec))
        errors.push_back(fmt::format("{}: the file is not valid JSON", FileName));
    return GameplayConfig{};
}

GameplayConfig GameplayConfig::Load(const engine::Resources& resources) {
    std::vector<std::string> errors;
    GameplayConfig config = Load(resources, errors);
    for (const std::string& error : errors)
        engine::Log::Error(error + "; the shipped value is used");
    return config;
}

} // namespace tessara
