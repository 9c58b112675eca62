/*
 * Draws each segment between neighbouring points as its own flat quad of two triangles, without
 * joining pieces at the corners. The width is laid out in local space before the transform, so the
 * object's scale widens the line too.
 */
#include "engine/render/LineRenderer.h"

#include "engine/render/GeometryBuilder.h"
#include "engine/scene/GameObject.h"

#include <cmath>

namespace engine {

void LineRenderer::BuildGeometry(GeometryBuilder& out) const {
    const std::size_t n = positions.size();
    if (n < 2 || startWidth <= 0) return;
    const Mat4 world = transform().localToWorldMatrix();
    const std::size_t segments = loop ? n : n - 1;
    for (std::size_t i = 0; i < segments; ++i) {
        const Vec3 a = positions[i];
        // The wrap matters only for a loop, whose last segment returns to point 0.
        const Vec3 b = positions[(i + 1) % n];
        const float dx = b.x - a.x, dy = b.y - a.y;
        const float length = std::sqrt(dx * dx + dy * dy);
        // Points that coincide in XY give no direction to divide by.
        if (length <= 0) continue;
        const Vec3 side{-dy / length * startWidth * 0.5f, dx / length * startWidth * 0.5f, 0};
        const Vec3 p0 = world.MultiplyPoint(a + side), p1 = world.MultiplyPoint(b + side);
        const Vec3 p2 = world.MultiplyPoint(b - side), p3 = world.MultiplyPoint(a - side);
        out.AddTriangle(p0, p1, p2, color);
        out.AddTriangle(p0, p2, p3, color);
    }
}

} // namespace engine
