/*
 * Reads JSON assets from disk and builds registered templates. The loaders share ReadJsonFile,
 * which treats a missing file as a quiet nullopt but logs an unreadable or malformed one.
 * LoadAllJson gives each asset the same slash-separated path that a single load would use, so both
 * share cache entries. Instantiate runs a builder and then announces the object through
 * OnInstantiated.
 */
#include "engine/scene/Resources.h"

#include "engine/scene/GameObject.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine {

namespace fs = std::filesystem;

Resources::Resources(std::string assetsRoot) : root_(std::move(assetsRoot)) {}

std::string Resources::AssetPath(const std::string& relative) const {
    return root_ + "/" + relative;
}

std::string Resources::NameOf(const std::string& path) {
    // "Styles/Classic" gives "Classic"; a path without a slash is returned whole.
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::optional<nlohmann::ordered_json> Resources::ReadJsonFile(const std::string& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::string text;
    if (in) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Checked after the read, so that a failed open and an error midway end in the same log line.
    // An empty file passes and is left to ParseJson.
    if (!in.is_open() || in.bad()) {
        Log::Error("Cannot read the asset file " + file);
        return std::nullopt;
    }
    std::string error;
    std::optional<nlohmann::ordered_json> json = ParseJson(text, &error);
    if (!json) Log::Error("Malformed JSON in the asset file " + file + ": " + error);
    return json;
}

std::optional<nlohmann::ordered_json> Resources::LoadJson(const std::string& path) const {
    return ReadJsonFile(root_ + "/Resources/" + path + ".json");
}

std::optional<nlohmann::ordered_json> Resources::LoadConfigJson(const std::string& name) const {
    return ReadJsonFile(root_ + "/config/" + name + ".json");
}

std::vector<JsonAsset> Resources::LoadAllJson(const std::string& requested) const {
    std::string folder = requested;
    // "Styles/" becomes "Styles"; otherwise the asset paths built below would hold a double slash
    // and miss the cache entries made by Load.
    while (!folder.empty() && folder.back() == '/')
        folder.pop_back();
    const fs::path dir = fs::path(root_) / "Resources" / folder;
    std::vector<fs::path> files;
    std::error_code ec;
    // A missing folder sets ec at construction, so the loop body never runs and the result is
    // empty.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() == ".json" && it->is_regular_file(ec)) files.push_back(it->path());
    }
    // Name order is the order of the file names' bytes, the same on every machine.
    std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
        return a.filename().string() < b.filename().string();
    });
    std::vector<JsonAsset> assets;
    for (const fs::path& file : files) {
        std::optional<nlohmann::ordered_json> data = ReadJsonFile(file.string());
        if (!data) continue;
        std::string name = file.stem().string();
        // Classic.json in "Styles" gets the name "Classic" and the path "Styles/Classic".
        std::string path = folder.empty() ? name : folder + "/" + name;
        assets.push_back(JsonAsset{std::move(name), std::move(path), std::move(*data)});
    }
    return assets;
}

void Resources::UnloadUnusedAssets() {
    // A count of one means the cache holds the last reference.
    std::erase_if(cache_, [](const auto& entry) { return entry.second.use_count() == 1; });
}

void Resources::RegisterTemplate(std::string path, TemplateBuilder builder) {
    templates_[std::move(path)] = std::move(builder);
}

GameObject* Resources::Instantiate(const std::string& path, Transform* parent) {
    auto it = templates_.find(path);
    // A path registered with an empty function counts as missing too, since calling it would
    // throw.
    if (it == templates_.end() || !it->second) {
        Log::Error("Could not load resource at " + path);
        return nullptr;
    }
    // A copy, so that a builder that registers templates itself cannot replace the one running.
    TemplateBuilder builder = it->second;
    GameObject* built = builder(parent);
    // Handlers run before the caller receives the object, and not at all when the builder returned
    // null.
    if (built) OnInstantiated.Invoke(*built);
    return built;
}

} // namespace engine
