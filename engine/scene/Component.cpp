/*
 * Ties a component to its owning object and derives its effective state from both.
 */
#include "engine/scene/Component.h"

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <typeinfo>

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const {
    return owner_->transform();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && !IsDestroyPending() && owner_->activeInHierarchy();
}

// Needs an owner. The flag changes before the world is told, and setting the same value again
// delivers nothing.
void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    owner_->world().DeliverEnableState(*this);
}

std::string Component::TypeName() const {
    return DemangledName(typeid(*this).name());
}

} // namespace engine
