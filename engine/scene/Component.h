#pragma once
// A behaviour or piece of data attached to a game object. The engine calls the hooks:
// Awake when the object first becomes active, OnEnable/OnDisable on every change of
// "active and enabled", Start before the first Update, Update and LateUpdate once a frame,
// OnDestroy when destruction takes effect. An exception escaping a hook is logged and the frame goes on.

#include "engine/scene/Object.h"

#include <cstdint>
#include <string>

namespace engine {

class GameObject;
class Transform;
class Routine;
struct RoutineHandle;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // Resumable routines owned by this component. They stop when the component is disabled,
    // its object deactivated, or either destroyed. Defined with the routine scheduler.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Readable name of the concrete type, for logs and diagnostics.
    std::string TypeName() const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDestroy() {}
    // The window was minimised or lost focus (true), or came back (false).
    virtual void OnApplicationPause(bool /*paused*/) {}
    // The process is about to end (window closed, Ctrl+C, SIGTERM).
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class World;
    friend class Engine;
    friend class ComponentList;

    // The frame passes a concrete type takes part in (its own Start, Update or LateUpdate).
    enum Phase : unsigned { StartPhase = 1, UpdatePhase = 2, LateUpdatePhase = 4 };

    GameObject* owner_ = nullptr; // the object that owns this component; set on attach, never outlived
    std::uint64_t order_ = 0;     // when it was added, among all components of the world
    unsigned phases_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableDelivered_ = false; // OnEnable was called and OnDisable not yet
};

} // namespace engine
