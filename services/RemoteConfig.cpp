/*
 * Loads a flat key-to-text map from an optional JSON file, which GetValue then looks up.
 */
#include "services/RemoteConfig.h"

#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"

#include <nlohmann/json.hpp>

namespace tessara {

void RemoteConfig::Fetch(const engine::DataFolder& folder) {
    // Cleared before reading, so a failed fetch leaves no values from an earlier one; fetched_
    // therefore means tried, not found.
    values_.clear();
    fetched_ = true;
    std::optional<std::string> text = folder.ReadText(fileName);
    if (!text) return;
    // With exceptions switched off, broken JSON comes back as a discarded value.
    nlohmann::json document = nlohmann::json::parse(*text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        engine::Log::Warning(std::string(fileName) +
                             " is not a JSON object; the remote configuration is empty");
        return;
    }
    // Strings are stored without quotes; other values as JSON text, so true reads as "true".
    for (auto& [key, value] : document.items())
        values_[key] = value.is_string() ? value.get<std::string>() : value.dump();
}

std::optional<std::string> RemoteConfig::GetValue(const std::string& key) const {
    auto found = values_.find(key);
    if (found == values_.end()) return std::nullopt;
    return found->second;
}

} // namespace tessara
