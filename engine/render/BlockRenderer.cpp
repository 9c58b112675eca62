#include "engine/render/BlockRenderer.h"

#include "engine/render/GeometryBuilder.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
// A rectangle on the top face, in face units from -0.5 to 0.5 on both axes, drawn unshaded.
void AddFaceRect(GeometryBuilder& out, const Mat4& m, Vec3 size, Vec2 min, Vec2 max, Color color) {
    const float z = -size.z * 0.5f;
    const Vec3 corners[4] = {m.MultiplyPoint({min.x * size.x, min.y * size.y, z}),
                             m.MultiplyPoint({max.x * size.x, min.y * size.y, z}),
                             m.MultiplyPoint({max.x * size.x, max.y * size.y, z}),
                             m.MultiplyPoint({min.x * size.x, max.y * size.y, z})};
    const Vec2 uvs[4] = {};
    out.AddQuad(corners, uvs, color);
}

// A frame `width` wide just inside the square from -half to half.
void AddFaceFrame(GeometryBuilder& out, const Mat4& m, Vec3 size, float half, float width, Color color) {
    const float in = half - width;
    AddFaceRect(out, m, size, {-half, -half}, {half, -in}, color);
    AddFaceRect(out, m, size, {-half, in}, {half, half}, color);
    AddFaceRect(out, m, size, {-half, -in}, {-in, in}, color);
    AddFaceRect(out, m, size, {in, -in}, {half, in}, color);
}
} // namespace

int BlockRenderer::PipLayout(int count, Vec2 out[9]) {
    // Corners first, so the even counts keep a die's diagonal look.
    static const Vec2 tl{-1, 1}, tr{1, 1}, bl{-1, -1}, br{1, -1}, c{0, 0}, ml{-1, 0}, mr{1, 0}, tc{0, 1},
        bc{0, -1};
    static const Vec2 layouts[9][9] = {{c},
                                       {tl, br},
                                       {tl, c, br},
                                       {tl, tr, bl, br},
                                       {tl, tr, c, bl, br},
                                       {tl, tr, ml, mr, bl, br},
                                       {tl, tr, ml, c, mr, bl, br},
                                       {tl, tc, tr, ml, mr, bl, bc, br},
                                       {tl, tc, tr, ml, c, mr, bl, bc, br}};
    if (count < 1 || count > 9) return 0;
    for (int i = 0; i < count; ++i)
        out[i] = layouts[count - 1][i];
    return count;
}

void BlockRenderer::BuildGeometry(GeometryBuilder& out) const {
    const Mat4 m = transform().localToWorldMatrix();
    out.AddBox(m, Vec3::Zero(), size, color);
    if (pips <= 0 && frame <= 0) return;
    // Only a top face turned towards the camera shows its marks.
    if (Vec3::Dot(m.MultiplyVector({0, 0, -1}), out.viewForward()) >= 0) return;
    if (frame > 0) AddFaceFrame(out, m, size, 0.5f, frame, frameColor);
    if (pips <= 0) return;
    const int rings = (pips - 1) / 9 < 3 ? (pips - 1) / 9 : 3;
    for (int r = 0; r < rings; ++r)
        AddFaceFrame(out, m, size, 0.40f - 0.07f * static_cast<float>(r), 0.035f, pipColor);
    Vec2 spots[9];
    const int count = PipLayout((pips - 1) % 9 + 1, spots);
    // Pips shrink a little inside rings so the rings stay apart from them.
    const float spacing = rings > 0 ? 0.17f : 0.25f;
    const float half = rings > 0 ? 0.05f : 0.075f;
    for (int i = 0; i < count; ++i) {
        const Vec2 p{spots[i].x * spacing, spots[i].y * spacing};
        AddFaceRect(out, m, size, {p.x - half, p.y - half}, {p.x + half, p.y + half}, pipColor);
    }
}

} // namespace engine
