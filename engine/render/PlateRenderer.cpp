#include "engine/render/PlateRenderer.h"

#include "engine/render/GeometryBuilder.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
// A quad on the front face from local corner points (x, y), drawn unshaded.
void AddFrontQuad(GeometryBuilder& out, const Mat4& m, float z, const Vec2 (&p)[4], Color color) {
    const Vec3 corners[4] = {m.MultiplyPoint({p[0].x, p[0].y, z}), m.MultiplyPoint({p[1].x, p[1].y, z}),
                             m.MultiplyPoint({p[2].x, p[2].y, z}), m.MultiplyPoint({p[3].x, p[3].y, z})};
    const Vec2 uvs[4] = {};
    out.AddQuad(corners, uvs, color);
}
} // namespace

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
    if ((frame <= 0 && !cross) || Vec3::Dot(frontNormal, out.viewForward()) >= 0) return;

    const float z = -thickness * 0.5f;
    const float h = 0.5f;
    if (frame > 0) {
        const float in = h - frame;
        AddFrontQuad(out, m, z, {{-h, -h}, {h, -h}, {h, -in}, {-h, -in}}, markColor);
        AddFrontQuad(out, m, z, {{-h, in}, {h, in}, {h, h}, {-h, h}}, markColor);
        AddFrontQuad(out, m, z, {{-h, -in}, {-in, -in}, {-in, in}, {-h, in}}, markColor);
        AddFrontQuad(out, m, z, {{in, -in}, {h, -in}, {h, in}, {in, in}}, markColor);
    }
    if (cross) {
        // Each bar runs between opposite corners; w is half its width measured across the bar.
        const float w = (frame > 0 ? frame : 0.08f) * 0.7071f;
        AddFrontQuad(out, m, z, {{-h + w, -h}, {h, h - w}, {h - w, h}, {-h, -h + w}}, markColor);
        AddFrontQuad(out, m, z, {{h - w, -h}, {h, -h + w}, {-h + w, h}, {-h, h - w}}, markColor);
    }
}

} // namespace engine
