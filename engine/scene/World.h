#pragma once
// All live game objects of the running engine, in creation order, and the per-frame hook passes.

#include "engine/scene/ComponentList.h"
#include "engine/scene/GameObject.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    GameObject* Create(std::string name, Transform* parent = nullptr);
    void Destroy(GameObject* obj);
    void Destroy(Component* component);
    // Destroys at once, without waiting for the end of the frame (scene unloads, shutdown).
    void DestroyImmediate(GameObject* obj);

    // Frame passes, in the order the engine calls them.
    void RunPendingStarts();
    void RunUpdate();
    void RunLateUpdate();
    // Carries out the destructions requested during the frame.
    void FlushDestroyed();
    // Scene change: destroys every root object that is not persistent.
    void DestroyNonPersistent();
    void DestroyAll();

    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    int Count() const { return static_cast<int>(objects_.size()); }

    // First live, active object with that name (or any object with includeInactive).
    GameObject* Find(const std::string& name, bool includeInactive = false) const;

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& o : objects_) {
            if (o->IsDestroyPending() || (!includeInactive && !o->activeInHierarchy())) continue;
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& o : objects_) {
            if (o->IsDestroyPending() || (!includeInactive && !o->activeInHierarchy())) continue;
            for (auto& c : o->components())
                if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyPending()) out.push_back(t);
        }
        return out;
    }

    // Every component of type T (or derived from it) that has not been torn down, in creation order:
    // their objects' order, then the order they were added. Kept as components come and go, so
    // systems that visit all of one kind every frame (renderers, colliders) need not search the
    // objects. The first call for a type collects the components that exist already.
    template <class T>
    const ComponentList& Tracked() const {
        return TrackedList(typeid(T),
                           [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; });
    }

    // Components that take part in each frame pass (tests and benchmarks read the sizes).
    const ComponentList& pendingStarts() const { return pendingStarts_; }
    const ComponentList& updates() const { return updates_; }
    const ComponentList& lateUpdates() const { return lateUpdates_; }

    // Calls fn for every active and enabled component, in creation order; exceptions are logged per call.
    void ForEachActiveComponent(const std::function<void(Component&)>& fn);

    // Calls fn; an escaping exception is logged with `where` as its stack-trace text.
    static void Guarded(const std::function<void()>& fn, const std::string& where);

private:
    friend class GameObject;
    friend class Component;
    void CallHook(Component& c, void (Component::*hook)(), const char* hookName);
    void DeliverEnableState(Component& c);
    void Tear(GameObject* obj);       // runs the destruction hooks of a subtree
    void TearComponent(Component& c); // OnDisable (when enabled) and OnDestroy of one component
    void MarkSubtree(GameObject* obj);
    // Puts a new component in the lists of the passes and kinds it belongs to, and takes it out again.
    void Register(Component& c);
    void Unregister(const Component& c);
    const ComponentList& TrackedList(std::type_index type, bool (*accepts)(const Component&)) const;

    struct Tracker {
        std::type_index type;
        bool (*accepts)(const Component&);
        ComponentList list;
    };

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::uint64_t objectsMade_ = 0;
    std::uint64_t componentsMade_ = 0;
    // Components not started yet that have a Start, Update or LateUpdate (the last two wait for it).
    ComponentList pendingStarts_;
    ComponentList updates_;
    ComponentList lateUpdates_;
    mutable std::vector<std::unique_ptr<Tracker>> trackers_;
    std::vector<GameObject*> pendingObjects_;
    std::vector<Component*> pendingComponents_;
};

} // namespace engine
