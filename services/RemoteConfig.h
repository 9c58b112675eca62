#pragma once
// The remote configuration: values under keys that the studio can change without a release. Locally
// they come from the optional file "remote_config.json" in the data folder, a JSON object whose members
// are the keys; a member holding an object or array reads as its JSON text. Without the file (or with
// an unusable one, which is logged) no key has a value.

#include <map>
#include <optional>
#include <string>

namespace engine {
class DataFolder;
}

namespace tessara {

class RemoteConfig {
public:
    static constexpr const char* fileName = "remote_config.json";

    // Reads the values anew from the folder.
    void Fetch(const engine::DataFolder& folder);
    bool Fetched() const { return fetched_; }
    std::optional<std::string> GetValue(const std::string& key) const;

private:
    bool fetched_ = false;
    std::map<std::string, std::string> values_;
};

} // namespace tessara
