/*
 * Keeps the table of registered scenes and switches between them. LoadScene only records a name in
 * pending_; ProcessPendingLoad later takes it and runs DoLoad, while LoadSceneNow goes there
 * directly. Lookups scan in registration order, so the first of two scenes with the same name or
 * index wins.
 */
#include "engine/scene/SceneManager.h"

#include "engine/Engine.h"
#include "engine/platform/Log.h"
#include "engine/scene/World.h"

namespace engine {

void SceneManager::Register(std::string name, int buildIndex, Builder builder) {
    scenes_.push_back({std::move(name), buildIndex, std::move(builder)});
}

bool SceneManager::Has(const std::string& name) const {
    return FindByName(name) != nullptr;
}

const SceneManager::Entry* SceneManager::FindByName(const std::string& name) const {
    for (auto& e : scenes_)
        if (e.name == name) return &e;
    return nullptr;
}

int SceneManager::activeSceneIndex() const {
    const Entry* e = FindByName(active_);
    // Gives -1 until a scene has been loaded.
    return e ? e->index : -1;
}

bool SceneManager::LoadScene(const std::string& name) {
    if (!FindByName(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered.");
        return false;
    }
    // A second request before the load replaces the first.
    pending_ = name;
    return true;
}

bool SceneManager::LoadScene(int buildIndex) {
    for (auto& e : scenes_)
        if (e.index == buildIndex) return LoadScene(e.name);
    Log::Error("Scene with build index " + std::to_string(buildIndex) +
               " couldn't be loaded: no such scene.");
    return false;
}

bool SceneManager::LoadSceneNow(const std::string& name) {
    const Entry* e = FindByName(name);
    if (!e) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered.");
        return false;
    }
    // Drops an earlier request, which would otherwise replace this scene at the next
    // ProcessPendingLoad.
    pending_.reset();
    DoLoad(*e);
    return true;
}

bool SceneManager::ProcessPendingLoad() {
    if (!pending_) return false;
    std::string name = *pending_;
    // Cleared before loading, so a LoadScene call made by the builder or an OnSceneLoaded handler
    // stays pending for the next call.
    pending_.reset();
    const Entry* e = FindByName(name);
    if (e) DoLoad(*e);
    return e != nullptr;
}

void SceneManager::DoLoad(const Entry& entry) {
    engine_->world().DestroyNonPersistent();
    // Set before the builder runs, so the builder already reads the new scene's name.
    active_ = entry.name;
    World::Guarded(entry.builder, "scene builder " + entry.name);
    OnSceneLoaded.Invoke(active_);
}

} // namespace engine
