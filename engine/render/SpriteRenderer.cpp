#include "engine/render/SpriteRenderer.h"

#include "engine/render/GeometryBuilder.h"
#include "engine/scene/Transform.h"

namespace engine {

void SpriteRenderer::BuildGeometry(GeometryBuilder& out) const {
    Mat4 m = transform().localToWorldMatrix();
    float left = -pivot.x * size.x, bottom = -pivot.y * size.y;
    float right = left + size.x, top = bottom + size.y;
    // Corners from the top-left, clockwise on screen, with the picture's rows from the top.
    const Vec3 corners[4] = {m.MultiplyPoint({left, top, 0}), m.MultiplyPoint({right, top, 0}),
                             m.MultiplyPoint({right, bottom, 0}), m.MultiplyPoint({left, bottom, 0})};
    const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    out.AddQuad(corners, uvs, color);
}

} // namespace engine
