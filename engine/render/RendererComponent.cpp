/*
 * Gives renderers their default sort point, taken from their object's transform.
 */
#include "engine/render/RendererComponent.h"

#include "engine/scene/Transform.h"

namespace engine {

Vec3 RendererComponent::SortPoint() const {
    return transform().position();
}

} // namespace engine
