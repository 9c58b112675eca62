#include "engine/render/PlateRenderer.h"

#include "engine/render/GeometryBuilder.h"
#include "engine/scene/Transform.h"

namespace engine {

void PlateRenderer::BuildGeometry(GeometryBuilder& out) const {
    Mat4 m = transform().localToWorldMatrix();
    // Brighten the whole slab so that its face towards the stacks shows the material colour itself.
    Vec3 frontNormal = m.MultiplyVector({0, 0, -1});
    float front = out.Shade(frontNormal);
    const float lift = front > 0 ? 1 / front : 1;
    // Drawn first so that the slab covers all of it but the seams.
    if (backing > 0)
        out.AddBox(m, {0, 0, thickness * 0.25f}, {backing, backing, thickness * 0.5f}, color, 0.45f * lift);
    out.AddBox(m, Vec3::Zero(), {1, 1, thickness}, color, front > 0 ? 1 / front : 1);
}

} // namespace engine
