#pragma once
// Base of everything that lives in the scene (game objects and their components).
// Each object owns a small shared life record; weak handles (Ref<T>) read it so that a handle to a
// destroyed object reads as empty without keeping the object's memory alive.

#include <memory>

namespace engine {

struct LifeRecord {
    bool alive = true;
    bool destroyPending = false;
};

class Object {
public:
    Object() : life_(std::make_shared<LifeRecord>()) {}
    virtual ~Object() { life_->alive = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // False once destruction has taken effect (end of the frame in which Destroy was called).
    bool IsAlive() const { return life_->alive; }
    // True from the Destroy call on.
    bool IsDestroyPending() const { return life_->destroyPending; }
    std::shared_ptr<const LifeRecord> Life() const { return life_; }

protected:
    void MarkDestroyPending() { life_->destroyPending = true; }
    void MarkDead() { life_->alive = false; }

private:
    std::shared_ptr<LifeRecord> life_;
};

// Weak handle to a scene object. Reads as empty once the object has been destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p), life_(p ? p->Life() : nullptr) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.Get())) {}

    T* Get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() {
        ptr_ = nullptr;
        life_.reset();
    }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<const LifeRecord> life_;
};

} // namespace engine
