/*
 * Turns the audio configuration into loaded clips. Load checks the document once, then reads each
 * entry through ClipAt or ClipsAt, which log a bad entry and return silence instead of failing.
 * One faulty entry therefore leaves the other sounds working.
 */
#include "ui/audio/AudioConfig.h"

#include "engine/Engine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/Log.h"
#include "engine/scene/Resources.h"

namespace tessara {

namespace {

AudioConfig::Clip ClipAt(const nlohmann::ordered_json& json, const char* key) {
    // The key is tested before it is indexed, because indexing a const JSON object with an absent
    // key is undefined.
    if (!json.contains(key) || !json[key].is_string()) {
        engine::Log::Warning(std::string("config/audio.json: \"") + key +
                             "\" names no sound; it stays silent");
        return nullptr;
    }
    return engine::Engine::Instance().audio().LoadClip(json[key].get<std::string>());
}

std::vector<AudioConfig::Clip> ClipsAt(const nlohmann::ordered_json& json, const char* key) {
    std::vector<AudioConfig::Clip> clips;
    if (!json.contains(key) || !json[key].is_array()) {
        engine::Log::Warning(std::string("config/audio.json: \"") + key +
                             "\" must list sounds; it stays silent");
        return clips;
    }
    for (const auto& entry : json[key]) {
        // Entries that are not strings or do not load are dropped, so the list holds no null clip.
        // A list of a name, a number and another name gives at most two clips, and positions may
        // differ from the file's.
        if (!entry.is_string()) continue;
        if (auto clip = engine::Engine::Instance().audio().LoadClip(entry.get<std::string>()))
            clips.push_back(clip);
    }
    return clips;
}

} // namespace

AudioConfig AudioConfig::Load() {
    AudioConfig config;
    std::optional<nlohmann::ordered_json> json =
        engine::Engine::Instance().resources().LoadConfigJson("audio");
    // A document that is not an object also stops here, since value() further down throws on other
    // types.
    if (!json || !json->is_object()) {
        engine::Log::Warning("config/audio.json is missing or unusable; the game plays no sounds");
        return config;
    }
    config.shapePlace = ClipsAt(*json, "shapePlace");
    config.lineClear = ClipsAt(*json, "lineClear");
    config.boardRotation = ClipAt(*json, "boardRotation");
    config.stageUp = ClipAt(*json, "stageUp");
    config.gameOver = ClipAt(*json, "gameOver");
    config.bomb = ClipAt(*json, "bomb");
    config.button = ClipAt(*json, "button");
    config.highscore = ClipAt(*json, "highscore");
    config.menuMusic = ClipAt(*json, "menuMusic");
    config.gameplayMusic = ClipAt(*json, "gameplayMusic");
    config.menuAmbience = ClipAt(*json, "menuAmbience");
    config.gameplayAmbience = ClipAt(*json, "gameplayAmbience");
    const auto boosters = json->value("boosters", nlohmann::ordered_json::object());
    const std::pair<const char*, BoosterType> kinds[] = {
        {"Drill", BoosterType::Drill}, {"Detonator", BoosterType::Detonator}, {"Undo", BoosterType::Undo}};
    for (const auto& [name, type] : kinds) {
        // contains() is false on anything but an object, so a "boosters" entry of the wrong type
        // simply yields no boosters. Skipped kinds stay out of the map, and AudioAttacher relies
        // on that to pass them over.
        if (!boosters.contains(name) || !boosters[name].is_object()) continue;
        const auto& entry = boosters[name];
        BoosterClips clips;
        // Tested here first, so leaving out one of a booster's sounds is accepted without the
        // warning ClipAt would log.
        if (entry.contains("start")) clips.start = ClipAt(entry, "start");
        if (entry.contains("activate")) clips.activate = ClipAt(entry, "activate");
        config.boosters[type] = clips;
    }
    return config;
}

} // namespace tessara
