/*
 * Loads the partner configuration on the first Get and hands out the same stored copy from then
 * on. Parse checks the whole text into a local object and stops at the first fault, so its caller
 * sees either a complete set of links or an untouched one. Get turns a fault into one log entry.
 */
#include "monetisation/SorvantoLinks.h"

#include "services/StoreAddress.h"

#include "engine/Engine.h"
#include "engine/platform/Log.h"
#include "engine/scene/Resources.h"

#include <nlohmann/json.hpp>

namespace tessara {

namespace {

struct LinksState {
    bool loaded = false;
    SorvantoLinks links;
};

bool Text(const nlohmann::json& json, const char* key, std::string& out) {
    if (!json.contains(key) || !json[key].is_string()) return false;
    out = json[key].get<std::string>();
    return true;
}

} // namespace

bool SorvantoLinks::Parse(const std::string& text, SorvantoLinks& links, std::string& error) {
    // With exceptions switched off, malformed text gives a discarded value, which the object test
    // below rejects.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    SorvantoLinks read;
    if (!json.is_object()) {
        error = "not a JSON object";
        return false;
    }
    if (!Text(json, "partnerPackageId", read.partnerPackageId) || !IsPackageId(read.partnerPackageId)) {
        error = "\"partnerPackageId\" must be a package id such as \"com.example.app\"";
        return false;
    }
    if (!Text(json, "deepLink", read.deepLink) || read.deepLink.rfind("https://", 0) != 0) {
        error = "\"deepLink\" must be an https address";
        return false;
    }
    if (!json.contains("otherGames") || !json["otherGames"].is_array() || json["otherGames"].size() != 3) {
        error = "\"otherGames\" must list three games";
        return false;
    }
    for (std::size_t i = 0; i < 3; ++i) {
        const nlohmann::json& game = json["otherGames"][i];
        if (!game.is_string() || !IsPackageId(game.get<std::string>())) {
            error = "every entry of \"otherGames\" must be a package id";
            return false;
        }
        read.otherGames[i] = game.get<std::string>();
    }
    links = std::move(read);
    return true;
}

const SorvantoLinks& SorvantoLinks::Get() {
    LinksState& state = engine::Engine::Instance().Slot<LinksState>();
    if (state.loaded) return state.links;
    // Set before reading, so an unusable file is neither read nor logged again on later calls.
    state.loaded = true;
    std::optional<nlohmann::ordered_json> json =
        engine::Engine::Instance().resources().LoadConfigJson(configName);
    // This text survives only if no JSON was loaded; a failing Parse replaces it with the exact
    // fault.
    std::string error = "the file is missing or not JSON";
    if (!json || !Parse(json->dump(), state.links, error))
        engine::Log::Error(std::string("config/") + configName + ".json is not usable (" + error +
                           "); the partner and more-games buttons open nothing");
    return state.links;
}

} // namespace tessara
