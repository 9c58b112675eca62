#pragma once
// A named object of the scene with a transform and components. Created through the world
// (GameObject::Create uses the running engine's world), destroyed at the end of the frame.

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class World;

class GameObject : public Object {
public:
    ~GameObject() override;

    // Creates an object in the running engine's world, optionally under a parent (local placement zero).
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // Destruction takes effect at the end of the frame; children go with their parent.
    static void Destroy(GameObject* obj);
    static void Destroy(Component* component);

    std::string name;
    int layer = 0;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    World& world() const { return *world_; }

    bool activeSelf() const { return activeSelf_; }
    // Active itself and under active parents; kept up to date on every activation and re-parenting.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);

    // Keeps this root object (and its children) alive across scene loads.
    void DontDestroyOnLoad();
    bool IsPersistent() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned), PhasesOf<T>());
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyPending()) return t;
        return nullptr;
    }

    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || activeInHierarchy())
            if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.children())
            if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }

    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyPending()) out.push_back(t);
        for (Transform* child : transform_.children())
            child->gameObject().GetComponentsInChildren<T>(out, includeInactive);
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class World;
    friend class Transform;
    friend class Component;
    friend class ComponentList;

    // Whether T has a hook of its own (declared by T or a class between it and Component). Component's
    // own hooks can be named from here; a hook that cannot is one T keeps private or protected, so T
    // has its own.
    template <class T>
    static constexpr unsigned PhasesOf() {
        using Hook = void (Component::*)();
        unsigned phases = 0;
        if constexpr (requires { &T::Start; }) {
            if (!std::is_same_v<decltype(&T::Start), Hook>) phases |= Component::StartPhase;
        } else {
            phases |= Component::StartPhase;
        }
        if constexpr (requires { &T::Update; }) {
            if (!std::is_same_v<decltype(&T::Update), Hook>) phases |= Component::UpdatePhase;
        } else {
            phases |= Component::UpdatePhase;
        }
        if constexpr (requires { &T::LateUpdate; }) {
            if (!std::is_same_v<decltype(&T::LateUpdate), Hook>) phases |= Component::LateUpdatePhase;
        } else {
            phases |= Component::LateUpdatePhase;
        }
        return phases;
    }

    GameObject(World& world, std::string objectName, std::uint64_t order);
    void Attach(std::unique_ptr<Component> component, unsigned phases);
    // Recomputes activeInHierarchy for this object and everything under it.
    void RefreshActiveCache();
    // Delivers Awake/OnEnable/OnDisable after a change of activity in this subtree.
    void HierarchyActiveChanged(bool wasActive);
    void RefreshSubtree();

    World* world_; // the engine's world, which owns every object and outlives them all
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    std::uint64_t order_; // creation order in the world
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool persistent_ = false;
};

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

} // namespace engine
