#pragma once
// The three single-instance patterns of the game's scene objects.
//
//   Singleton<T>        a persistent manager: found or created on demand, survives scene loads.
//   SingletonX<T>       a scene-found manager: the first live object of its type in the loaded scenes;
//                       never created by the lookup.
//   ResourceManager<T>  a popup made from a template: one live copy at a time, built on demand.
//
// All three read the running engine's world and hold their instance through a weak handle, so an
// instance destroyed with its scene or with its engine (tests make one engine each) reads as absent.

#include "engine/Engine.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"

#include <string>
#include <typeinfo>
#include <utility>

namespace tessara {

namespace detail {

// "tessara::AudioManager" -> "AudioManager": the name a created manager object gets.
inline std::string ShortTypeName(const std::type_info& type) {
    std::string name = engine::DemangledName(type.name());
    const std::size_t cut = name.rfind("::");
    return cut == std::string::npos ? name : name.substr(cut + 2);
}

inline bool Alive(const engine::Object* object) {
    return object && !object->IsDestroyPending();
}

} // namespace detail

// A persistent manager. Derive as `class AudioManager : public Singleton<AudioManager>`.
//
// Instance() returns the one instance; when there is none and the application is not shutting down
// (no engine, or the engine was asked to quit), it creates an object named after the type, keeps it
// alive across scene loads and runs the manager's Init() once. A manager placed in a scene becomes the
// instance when it wakes unless one exists already; then the newcomer destroys its object. A subclass
// that overrides Awake must call Singleton<T>::Awake() first and stop when IsInstance() is false.
template <class T>
class Singleton : public engine::Component {
public:
    static T* Instance() {
        if (T* existing = instance_.Get(); detail::Alive(existing)) return existing;
        if (!engine::Engine::Exists() || engine::Engine::Instance().QuitRequested()) return nullptr;
        engine::GameObject* object = engine::GameObject::Create(detail::ShortTypeName(typeid(T)));
        object->DontDestroyOnLoad();
        T* created = object->template AddComponent<T>();
        instance_ = created;
        static_cast<Singleton*>(created)->Init();
        return created;
    }

    // The instance if there is one; never creates.
    static T* ExistingInstance() {
        T* existing = instance_.Get();
        return detail::Alive(existing) ? existing : nullptr;
    }

    // Destroys the instance's object (at the end of the frame); the next Instance() builds a new one.
    static void KillGameObject() {
        if (T* existing = instance_.Get()) engine::GameObject::Destroy(&existing->gameObject());
        instance_.Reset();
    }

    bool IsInstance() const { return instance_.Get() == static_cast<const T*>(this); }

protected:
    // Runs once on the instance that Instance() created.
    virtual void Init() {}

    void Awake() override {
        T* self = static_cast<T*>(this);
        T* existing = instance_.Get();
        if (detail::Alive(existing) && existing != self) {
            engine::GameObject::Destroy(&gameObject());
            return;
        }
        instance_ = self;
        gameObject().DontDestroyOnLoad();
    }

private:
    static inline engine::Ref<T> instance_;
};

// A scene-found manager. Derive as `class GameManager : public SingletonX<GameManager>`.
// Instance() is the first live, active object of the type in the loaded scenes, cached until it is
// destroyed; null when there is none (it never creates one).
template <class T>
class SingletonX : public engine::Component {
public:
    static T* Instance() {
        if (T* cached = cached_.Get(); detail::Alive(cached)) return cached;
        cached_.Reset();
        if (!engine::Engine::Exists()) return nullptr;
        T* found = engine::Engine::Instance().world().template FindObjectOfType<T>();
        cached_ = found;
        return found;
    }

private:
    static inline engine::Ref<T> cached_;
};

// Hands out one live copy of a popup template. `T` is the component on the template's root object;
// the template is the builder registered under `path` with engine::Resources.
template <class T>
class ResourceManager {
public:
    explicit ResourceManager(std::string path) : path_(std::move(path)) {}

    const std::string& Path() const { return path_; }

    // The live copy when there is one; otherwise a new copy under `parent`. Null when the template
    // cannot be loaded ("Could not load resource at " + path is logged) or its root lacks T.
    T* Get(engine::Transform* parent = nullptr) {
        if (T* live = instance_.Get(); detail::Alive(live)) return live;
        instance_.Reset();
        if (!engine::Engine::Exists()) return nullptr;
        engine::GameObject* object = engine::Engine::Instance().resources().Instantiate(path_, parent);
        if (!object) return nullptr;
        T* component = object->template GetComponent<T>();
        if (!component) {
            engine::Log::Error("The template at " + path_ + " has no " + detail::ShortTypeName(typeid(T)) +
                               " on its root object");
            engine::GameObject::Destroy(object);
            return nullptr;
        }
        instance_ = component;
        return component;
    }

    // The live copy, or null; never builds one.
    T* Current() const {
        T* live = instance_.Get();
        return detail::Alive(live) ? live : nullptr;
    }

private:
    std::string path_;
    engine::Ref<T> instance_;
};

} // namespace tessara
