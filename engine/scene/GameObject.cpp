/*
 * Carries activity changes through a game object's subtree, attaches components, and forwards
 * creation and destruction to the world. An activity change takes two passes: RefreshActiveCache
 * recomputes the cached flags, then RefreshSubtree has the world deliver the resulting hooks.
 * Re-parenting a transform ends in the same two passes.
 */
#include "engine/scene/GameObject.h"

#include "engine/Engine.h"
#include "engine/scene/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string objectName, std::uint64_t order)
    : name(std::move(objectName)), world_(&world), transform_(*this), order_(order) {}

GameObject::~GameObject() {
    // Runs before the members are destroyed, so handles to this object already read empty while
    // its components are torn down.
    MarkDead();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return Engine::Instance().world().Create(std::move(name), parent);
}

void GameObject::Destroy(GameObject* obj) {
    if (obj) obj->world().Destroy(obj);
}

void GameObject::Destroy(Component* component) {
    if (component) component->gameObject().world().Destroy(component);
}

void GameObject::RefreshActiveCache() {
    const Transform* parent = transform_.parent();
    // Reads the parent's cached flag, so parents must be refreshed before children: activeSelf_
    // true under an inactive parent gives false.
    activeInHierarchy_ = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    for (Transform* child : transform_.children())
        child->gameObject().RefreshActiveCache();
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    // The whole subtree knows its new state before any hook runs.
    RefreshActiveCache();
    RefreshSubtree();
}

void GameObject::DontDestroyOnLoad() {
    transform_.root()->gameObject().persistent_ = true;
}

bool GameObject::IsPersistent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (t->gameObject().persistent_) return true;
    return false;
}

void GameObject::Attach(std::unique_ptr<Component> component, unsigned phases) {
    Component* raw = component.get();
    // The component's constructor has already run without an owner; owner and phases must be set
    // before the world registers it.
    raw->owner_ = this;
    raw->phases_ = phases;
    components_.push_back(std::move(component));
    world_->Register(*raw);
    world_->DeliverEnableState(*raw);
}

void GameObject::HierarchyActiveChanged(bool) {
    RefreshActiveCache();
    RefreshSubtree();
}

void GameObject::RefreshSubtree() {
    if (IsDestroyPending() && !IsAlive()) return;
    // Indexed, with the size read again each turn, because a hook may add components and move the
    // vector's storage.
    for (size_t i = 0; i < components_.size(); ++i)
        world_->DeliverEnableState(*components_[i]);
    // Children may be re-parented by hooks; walk a copy.
    auto children = transform_.children();
    for (Transform* child : children)
        child->gameObject().RefreshSubtree();
}

} // namespace engine
