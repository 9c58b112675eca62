/*
 * Builds the connection constants by layering sources over the struct's defaults. Load reads the
 * configuration file first, then the stored setting, then the override kept in the engine's slot,
 * and each usable address replaces the one before. Every address from these three passes through
 * NormalisedServerUrl, so a bad one costs a warning and leaves the previous value standing. An
 * override must be set before Load, which returns a separate copy.
 */
#include "online/ConnectionConstantsSO.h"

#include "engine/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Resources.h"

#include <cmath>
#include <fmt/format.h>

namespace tessara {

namespace {

struct ServerUrlOverride {
    std::string url;
};

// An absent key keeps the default silently; a key with an empty or non-text value keeps it too,
// but with a warning.
void ReadText(const nlohmann::ordered_json& json, const char* key, std::string& out) {
    auto found = json.find(key);
    if (found == json.end()) return;
    if (found->is_string() && !found->get<std::string>().empty())
        out = found->get<std::string>();
    else
        engine::Log::Warning(
            fmt::format("{}.json: \"{}\" must be a non-empty text; the default \"{}\" is used",
                        ConnectionConstantsSO::ConfigName, key, out));
}

// Takes the address when it is a web address; otherwise says where it came from and keeps the last.
void ApplyServerUrl(ConnectionConstantsSO& constants, const std::string& url, const char* source) {
    if (url.empty()) return;
    if (auto normalised = ConnectionConstantsSO::NormalisedServerUrl(url))
        constants.serverURL = *normalised;
    else
        engine::Log::Warning(fmt::format(
            "The studio server address of {} is not an http or https address: '{}'", source, url));
}

} // namespace

std::optional<std::string> ConnectionConstantsSO::NormalisedServerUrl(const std::string& url) {
    const bool web = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
    if (!web) return std::nullopt;
    // Refuses spaces, control characters and DEL. The unsigned type matters: as negative signed
    // chars, bytes above 0x7f would count as below ' '.
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7f) return std::nullopt;
    std::string out = url;
    while (!out.empty() && out.back() == '/')
        out.pop_back();
    const std::size_t schemeLength = url[4] == 's' ? 8 : 7;
    if (out.size() <= schemeLength) return std::nullopt; // no host
    return out;
}

void ConnectionConstantsSO::SetServerUrlOverride(const std::string& url) {
    engine::Engine::Instance().Slot<ServerUrlOverride>().url = url;
}

ConnectionConstantsSO ConnectionConstantsSO::Load() {
    engine::Engine& engine = engine::Engine::Instance();
    ConnectionConstantsSO constants;
    if (auto json = engine.resources().LoadConfigJson(ConfigName); json && json->is_object()) {
        if (auto t = json->find("timeOut"); t != json->end()) {
            if (t->is_number() && std::isfinite(t->get<double>()) && t->get<double>() > 0 &&
                t->get<double>() <= 600)
                constants.timeOut = t->get<float>();
            else
                engine::Log::Warning(
                    fmt::format("{}.json: \"timeOut\" must be a number of seconds above 0 and "
                                "at most 600; the default {} is used",
                                ConfigName, constants.timeOut));
        }
        // Read into its own string, so the address is checked before it can replace the default.
        std::string url;
        ReadText(*json, "serverURL", url);
        ApplyServerUrl(constants, url, "assets/config/connection.json");
        ReadText(*json, "userController", constants.userController);
        ReadText(*json, "gameController", constants.gameController);
        ReadText(*json, "versionController", constants.versionController);
        ReadText(*json, "geolocationURL", constants.geolocationURL);
    }
    engine::SettingsStore& settings = engine.settings();
    ApplyServerUrl(constants, settings.GetString(serverUrlKey, ""), "the StudioServerURL setting");
    ApplyServerUrl(constants, engine.Slot<ServerUrlOverride>().url, "--server-url");
    constants.ipsKey = settings.GetString(geolocationKeyKey, "");
    return constants;
}

} // namespace tessara
