#include "engine/render/BlockRenderer.h"

#include "engine/render/GeometryBuilder.h"
#include "engine/scene/Transform.h"

namespace engine {

void BlockRenderer::BuildGeometry(GeometryBuilder& out) const {
    out.AddBox(transform().localToWorldMatrix(), Vec3::Zero(), size, color);
}

} // namespace engine
