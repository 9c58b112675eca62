#pragma once
// Data assets and templates under "<assetsRoot>/Resources/".
//
// Data assets are JSON files addressed by their path without ".json" ("BoosterData",
// "Styles/Classic"). Load<T> and LoadAll<T> turn them into shared objects through T's
//     static std::shared_ptr<T> FromAsset(const engine::JsonAsset& asset);
// (nullptr means the asset is unusable: it is skipped with a log line). Loaded objects are cached by
// path and shared; UnloadUnusedAssets drops the ones nobody else holds any more.
//
// Templates (cells, blocks, popups, screens) are builder functions registered in code under their
// resource path ("Popups/Popup.Shop"); Instantiate runs the builder, and a path without a builder is a
// real could-not-load case.

#include "engine/platform/JsonRecord.h"
#include "engine/platform/Log.h"
#include "engine/scene/Event.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

class GameObject;
class Transform;

struct JsonAsset {
    std::string name; // the file name without ".json"
    std::string path; // the resource path without ".json", e.g. "Styles/Classic"
    nlohmann::ordered_json data;
};

class Resources {
public:
    using TemplateBuilder = std::function<GameObject*(Transform* parent)>;

    explicit Resources(std::string assetsRoot);

    const std::string& root() const { return root_; }
    // A file of the assets outside Resources ("config/Board.json", "audio/click.wav").
    std::string AssetPath(const std::string& relative) const;

    // "<assetsRoot>/Resources/<path>.json". Missing: nullopt. Malformed: nullopt and a log line
    // naming the file.
    std::optional<nlohmann::ordered_json> LoadJson(const std::string& path) const;
    // Every .json file directly in the folder, in name order. Malformed files are skipped with a log
    // line; a missing folder gives an empty list.
    std::vector<JsonAsset> LoadAllJson(const std::string& folder) const;
    // "<assetsRoot>/config/<name>.json", with the same answers as LoadJson.
    std::optional<nlohmann::ordered_json> LoadConfigJson(const std::string& name) const;

    // The asset at `path` as a T (cached). Missing or unusable: nullptr with a log line.
    template <class T>
    std::shared_ptr<T> Load(const std::string& path) {
        if (auto cached = FindCached<T>(path)) return cached;
        std::optional<nlohmann::ordered_json> data = LoadJson(path);
        if (!data) {
            Log::Warning("Could not load resource at " + path);
            return nullptr;
        }
        return Convert<T>(JsonAsset{NameOf(path), path, std::move(*data)});
    }

    // Every usable asset of the folder as T, in name order (each cached).
    template <class T>
    std::vector<std::shared_ptr<T>> LoadAll(const std::string& folder) {
        std::vector<std::shared_ptr<T>> loaded;
        for (JsonAsset& asset : LoadAllJson(folder)) {
            std::shared_ptr<T> item = FindCached<T>(asset.path);
            if (!item) item = Convert<T>(std::move(asset));
            if (item) loaded.push_back(std::move(item));
        }
        return loaded;
    }

    // Drops the cached assets that nobody outside the cache holds.
    void UnloadUnusedAssets();
    std::size_t CachedAssetCount() const { return cache_.size(); }

    void RegisterTemplate(std::string path, TemplateBuilder builder);
    bool HasTemplate(const std::string& path) const { return templates_.count(path) != 0; }
    // Builds the template under `parent`. Missing: nullptr and "Could not load resource at " + path.
    GameObject* Instantiate(const std::string& path, Transform* parent = nullptr);
    // Raised with every object a template has just built (the game adds its sound components here).
    Event<GameObject&> OnInstantiated;

private:
    using CacheKey = std::pair<std::string, std::type_index>;

    template <class T>
    std::shared_ptr<T> FindCached(const std::string& path) const {
        auto it = cache_.find(CacheKey(path, std::type_index(typeid(T))));
        return it == cache_.end() ? nullptr : std::static_pointer_cast<T>(it->second);
    }

    template <class T>
    std::shared_ptr<T> Convert(JsonAsset asset) {
        std::shared_ptr<T> item = T::FromAsset(asset);
        if (!item) {
            Log::Warning("Could not load resource at " + asset.path + ": the asset's data is not usable");
            return nullptr;
        }
        cache_[CacheKey(asset.path, std::type_index(typeid(T)))] = item;
        return item;
    }

    static std::string NameOf(const std::string& path);
    // The JSON of one file; nullopt when missing, or malformed (logged with the file's path).
    static std::optional<nlohmann::ordered_json> ReadJsonFile(const std::string& file);

    std::string root_;
    std::map<CacheKey, std::shared_ptr<void>> cache_;
    std::map<std::string, TemplateBuilder> templates_;
};

} // namespace engine
