#pragma once
// All live game objects of the running engine, in creation order, and the per-frame hook passes.

#include "engine/scene/GameObject.h"

#include <functional>
#include <memory>
#include <string>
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

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> pendingObjects_;
    std::vector<Component*> pendingComponents_;
};

} // namespace engine
