/*
 * Uses the transform's position as the point to sort by.
 */
#include "engine/RendererComponent.h"

#include "engine/Transform.h"

namespace engine {

Vec3 RendererComponent::SortPoint() const {
    return transform().position();
}

} // namespace engine
