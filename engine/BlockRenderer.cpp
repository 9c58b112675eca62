/*
 * Emits one coloured box at a zero local offset, placed by the transform's local-to-world matrix.
 */
#include "engine/BlockRenderer.h"

#include "engine/GeometryBuilder.h"
#include "engine/Transform.h"

namespace engine {

void BlockRenderer::BuildGeometry(GeometryBuilder& out) const {
    out.AddBox(transform().localToWorldMatrix(), Vec3::Zero(), size, color);
}

} // namespace engine
