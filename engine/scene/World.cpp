/*
 * Owns the game objects, runs component hooks pass by pass and carries out destruction in two
 * steps. Create adds to objects_, while Register puts a new component in the lists that the start
 * and update passes walk. Destroy marks its target and queues it; FlushDestroyed later runs the
 * hooks, takes the components out of the lists and frees the memory. Hooks go through CallHook, so
 * an exception ends that hook and not the whole pass.
 */
#include "engine/scene/World.h"

#include "engine/anim/Routine.h"
#include "engine/platform/Log.h"

#include <algorithm>
#include <exception>
#include <unordered_set>

namespace engine {

World::World() = default;
// Tears down in the body, while the lists and queues still exist, because destruction hooks may
// call back into the world.
World::~World() {
    DestroyAll();
}

// The world owns the object. The returned pointer stays valid while objects_ grows, as only the
// unique_ptrs move, and ends with the object's destruction.
GameObject* World::Create(std::string name, Transform* parent) {
    objects_.push_back(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name), ++objectsMade_)));
    GameObject* obj = objects_.back().get();
    if (parent) obj->transform().SetParent(parent, false);
    return obj;
}

void World::Guarded(const std::function<void()>& fn, const std::string& where) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Exception(e.what(), "at " + where);
    } catch (...) {
        Log::Exception("unknown exception", "at " + where);
    }
}

// A Mover that throws in Update on an object named Box is logged as "at Mover.Update (Box)", and
// the caller goes on with the next component.
void World::CallHook(Component& c, void (Component::*hook)(), const char* hookName) {
    try {
        (c.*hook)();
    } catch (const std::exception& e) {
        Log::Exception(e.what(), "at " + c.TypeName() + "." + hookName + " (" + c.gameObject().name + ")");
    } catch (...) {
        Log::Exception("unknown exception", "at " + c.TypeName() + "." + hookName);
    }
}

// Brings the hooks in line with the present state. Awake runs once, when the object is first found
// active, even if the component itself is disabled.
void World::DeliverEnableState(Component& c) {
    if (c.IsDestroyPending()) return;
    bool objectActive = c.owner_->activeInHierarchy();
    if (objectActive && !c.awoken_) {
        c.awoken_ = true;
        CallHook(c, &Component::Awake, "Awake");
    }
    // Worked out after Awake, which may have disabled or destroyed the component.
    bool should = objectActive && c.enabled_ && !c.IsDestroyPending();
    if (should == c.enableDelivered_) return;
    // Recorded before the hook runs, so a nested call that finds the same state returns above
    // instead of delivering it twice.
    c.enableDelivered_ = should;
    if (should) {
        CallHook(c, &Component::OnEnable, "OnEnable");
    } else {
        c.StopAllRoutines();
        CallHook(c, &Component::OnDisable, "OnDisable");
    }
}

void World::Register(Component& c) {
    c.order_ = ++componentsMade_;
    if (c.phases_ != 0) pendingStarts_.Insert(&c);
    if (c.phases_ & Component::UpdatePhase) updates_.Insert(&c);
    if (c.phases_ & Component::LateUpdatePhase) lateUpdates_.Insert(&c);
    for (auto& tracker : trackers_)
        if (tracker->accepts(c)) tracker->list.Insert(&c);
}

// FlushDestroyed calls this before it frees a component. A started component has already left
// pendingStarts_, so Remove is also asked for entries that are absent.
void World::Unregister(const Component& c) {
    if (c.phases_ != 0) pendingStarts_.Remove(&c);
    if (c.phases_ & Component::UpdatePhase) updates_.Remove(&c);
    if (c.phases_ & Component::LateUpdatePhase) lateUpdates_.Remove(&c);
    for (auto& tracker : trackers_)
        tracker->list.Remove(&c);
}

// The type is the key; accepts is used only when its tracker is first made. Trackers are held by
// pointer, so a returned list stays in place when trackers_ grows.
const ComponentList& World::TrackedList(std::type_index type, bool (*accepts)(const Component&)) const {
    for (auto& tracker : trackers_)
        if (tracker->type == type) return tracker->list;
    trackers_.push_back(std::make_unique<Tracker>(Tracker{type, accepts, {}}));
    ComponentList& list = trackers_.back()->list;
    for (auto& o : objects_)
        for (auto& c : o->components_)
            if (c->IsAlive() && accepts(*c)) list.Insert(c.get());
    return list;
}

void World::RunPendingStarts() {
    // Components added by a Start run their own Start in this pass too when they come later in the
    // order (the walk meets them); those that are not active yet stay pending.
    pendingStarts_.ForEach([this](Component& c) {
        if (c.started_ || !c.isActiveAndEnabled()) return;
        // Set even for components without a Start, because the update passes skip whatever has not
        // started.
        c.started_ = true;
        pendingStarts_.Remove(&c);
        if (c.phases_ & Component::StartPhase) CallHook(c, &Component::Start, "Start");
    });
}

void World::RunUpdate() {
    // Components made during the pass have not started: they wait for the next frame.
    updates_.ForEach([this](Component& c) {
        if (c.started_ && c.isActiveAndEnabled()) CallHook(c, &Component::Update, "Update");
    });
}

void World::RunLateUpdate() {
    lateUpdates_.ForEach([this](Component& c) {
        if (c.started_ && c.isActiveAndEnabled()) CallHook(c, &Component::LateUpdate, "LateUpdate");
    });
}

void World::MarkSubtree(GameObject* obj) {
    obj->MarkDestroyPending();
    for (auto& c : obj->components_)
        c->MarkDestroyPending();
    for (Transform* child : obj->transform().children())
        MarkSubtree(&child->gameObject());
}

void World::Destroy(GameObject* obj) {
    if (!obj || !obj->IsAlive() || obj->IsDestroyPending()) return;
    // Only the top object is queued, as Tear reaches the rest from it. The pending check above
    // turns away a second request.
    pendingObjects_.push_back(obj);
    // The subtree is marked at once so that updates and lookups skip it; hooks run when the frame ends.
    MarkSubtree(obj);
}

void World::Destroy(Component* component) {
    if (!component || !component->IsAlive() || component->IsDestroyPending()) return;
    pendingComponents_.push_back(component);
    component->MarkDestroyPending();
}

// Marking first makes a Destroy call from inside the hooks a no-op. A component that never awoke,
// because its object was never active, gets no OnDestroy.
void World::TearComponent(Component& c) {
    c.MarkDestroyPending();
    c.StopAllRoutines();
    if (c.enableDelivered_) {
        c.enableDelivered_ = false;
        CallHook(c, &Component::OnDisable, "OnDisable");
    }
    c.StopAllRoutines(); // OnDisable may have started one
    if (c.awoken_) CallHook(c, &Component::OnDestroy, "OnDestroy");
}

void World::ForEachActiveComponent(const std::function<void(Component&)>& fn) {
    // Indexes rather than iterators, since fn may add objects or components and move the vectors;
    // those added at the end are visited too.
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject* o = objects_[i].get();
        if (o->IsDestroyPending() || !o->activeInHierarchy()) continue;
        for (size_t k = 0; k < o->components_.size(); ++k) {
            Component& c = *o->components_[k];
            if (c.isActiveAndEnabled()) Guarded([&] { fn(c); }, c.TypeName());
        }
    }
}

// Works on a copy of the child list, because a hook may change the hierarchy. Objects are only
// marked dead here and are freed by FlushDestroyed.
void World::Tear(GameObject* obj) {
    // Children first, like an unwinding stack; each component gets OnDisable then OnDestroy.
    auto children = obj->transform().children();
    for (Transform* child : children)
        Tear(&child->gameObject());
    for (auto& c : obj->components_) {
        if (!c->IsAlive()) continue;
        TearComponent(*c);
        c->MarkDead();
    }
    obj->MarkDestroyPending();
    obj->MarkDead();
}

void World::FlushDestroyed() {
    // Destruction hooks may request more destructions; repeat until none is left.
    while (!pendingObjects_.empty() || !pendingComponents_.empty()) {
        // The queues are moved out, so requests made by hooks collect in empty ones for the next
        // round. Components go before objects: one queued together with its object would otherwise
        // be freed before its turn.
        auto comps = std::move(pendingComponents_);
        pendingComponents_.clear();
        for (Component* c : comps) {
            GameObject* owner = c->owner_;
            auto& list = owner->components_;
            auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
            if (it == list.end()) continue;
            TearComponent(*c);
            Unregister(*c);
            list.erase(it);
        }
        auto objs = std::move(pendingObjects_);
        pendingObjects_.clear();
        std::unordered_set<GameObject*> dead;
        for (GameObject* o : objs) {
            // May have been torn already as part of another queued object's subtree.
            if (!o->IsAlive()) continue;
            // Marked again, as children may have been attached since Destroy marked the subtree.
            MarkSubtree(o);
            Tear(o);
            o->transform().DetachFromParent();
        }
        // Looks through all objects, since the torn descendants were never in the queue
        // themselves.
        for (auto& o : objects_)
            if (!o->IsAlive()) dead.insert(o.get());
        if (!dead.empty()) {
            for (auto& o : objects_)
                if (dead.count(o.get())) {
                    for (auto& c : o->components_)
                        Unregister(*c);
                    // Detach remaining links so no live transform points at freed memory.
                    for (Transform* child : o->transform().children())
                        child->parent_ = nullptr;
                    o->transform().children_.clear();
                }
            std::erase_if(objects_, [&](auto& o) { return dead.count(o.get()) > 0; });
        }
    }
}

// Flushes everything that is queued, not just obj. An object already pending is not queued again
// but is still destroyed here.
void World::DestroyImmediate(GameObject* obj) {
    if (!obj || !obj->IsAlive()) return;
    Destroy(obj);
    FlushDestroyed();
}

// Only a root's flag counts: children share the fate of their root. Destroy just marks and queues,
// so objects_ does not change during the loop.
void World::DestroyNonPersistent() {
    for (auto& o : objects_)
        if (!o->transform().parent() && !o->persistent_) Destroy(o.get());
    FlushDestroyed();
}

void World::DestroyAll() {
    for (auto& o : objects_)
        if (!o->transform().parent()) Destroy(o.get());
    FlushDestroyed();
    // Also frees objects that destruction hooks created during the flush. The lists are emptied
    // next, but the trackers stay, so references handed out by TrackedList remain usable.
    objects_.clear();
    pendingStarts_.Clear();
    updates_.Clear();
    lateUpdates_.Clear();
    for (auto& tracker : trackers_)
        tracker->list.Clear();
}

// With several objects of one name the earliest in objects_ wins. Those waiting for destruction
// are skipped even with includeInactive.
GameObject* World::Find(const std::string& name, bool includeInactive) const {
    for (auto& o : objects_) {
        if (o->IsDestroyPending() || (!includeInactive && !o->activeInHierarchy())) continue;
        if (o->name == name) return o.get();
    }
    return nullptr;
}

} // namespace engine
