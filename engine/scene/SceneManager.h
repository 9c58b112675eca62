#pragma once
// Scenes registered by name and build index. A load happens at the end of the frame: every
// object that is not persistent is destroyed, the scene's builder runs, then OnSceneLoaded fires.

#include "engine/scene/Event.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Engine;

class SceneManager {
public:
    using Builder = std::function<void()>;

    explicit SceneManager(Engine& engine) : engine_(&engine) {}

    void Register(std::string name, int buildIndex, Builder builder);
    bool Has(const std::string& name) const;

    // Requests a load at the end of the current frame; false (with a log line) for an unknown scene.
    bool LoadScene(const std::string& name);
    bool LoadScene(int buildIndex);
    // Loads at once (start-up and tests that set up a scene before the first frame).
    bool LoadSceneNow(const std::string& name);

    const std::string& activeSceneName() const { return active_; }
    int activeSceneIndex() const;
    bool loadPending() const { return pending_.has_value(); }

    // Called by the engine after deferred destruction; true when a scene was loaded.
    bool ProcessPendingLoad();

    Event<const std::string&> OnSceneLoaded;

private:
    struct Entry {
        std::string name;
        int index;
        Builder builder;
    };
    const Entry* FindByName(const std::string& name) const;
    void DoLoad(const Entry& entry);

    Engine* engine_; // the engine that owns this manager
    std::vector<Entry> scenes_;
    std::optional<std::string> pending_;
    std::string active_;
};

} // namespace engine
