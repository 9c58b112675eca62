/*
 * Draws a fan of coloured wedges around the rectangle's centre, built anew at each Populate call.
 * The angle comes straight from the clock, so nothing advances between draws; the one thing kept
 * is the material, fixed at the first draw. Each wedge is an inner triangle plus a two-triangle
 * ring.
 */
#include "ui/KaleidoscopeBlit.h"

#include "engine/Engine.h"
#include "engine/ui/UiBatcher.h"

#include <cmath>
#include <numbers>

namespace tessara {

void KaleidoscopeBlit::Populate(engine::UiDrawContext& ctx) {
    // Later changes to segments have no effect, as the material exists by then. A count below two
    // becomes two.
    if (!kaleidoscopeMaterial_) kaleidoscopeMaterial_ = Material{segments < 2 ? 2 : segments, 6};
    const Material& m = *kaleidoscopeMaterial_;
    const engine::UiRect& r = ctx.rect;
    const engine::Vec2 centre{r.x + r.width / 2, r.y + r.height / 2};
    // Half the diagonal is the distance to a corner: 600 by 800 gives outer 500 and inner 225.
    const float outer = std::sqrt(r.width * r.width + r.height * r.height) / 2;
    const float inner = outer * 0.45f;
    const float turn = static_cast<float>(engine::Engine::Instance().time().unscaledTime) *
                       m.degreesPerSecond * std::numbers::pi_v<float> / 180;
    const float alpha = ctx.alpha;
    auto tinted = [&](const engine::Color& c) { return engine::Color{c.r, c.g, c.b, c.a * alpha}; };
    auto at = [&](float radius, float angle) {
        return ctx.toPixels.Apply({centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)});
    };
    // Each wedge holds the image once; every other wedge is its mirror, so the middle ring's colours
    // meet edge to edge.
    const float step = 2 * std::numbers::pi_v<float> / static_cast<float>(m.segments);
    engine::UiBatcher& batch = ctx.batcher;
    for (int i = 0; i < m.segments; ++i) {
        const bool mirrored = i % 2 == 1;
        const float a0 = turn + step * static_cast<float>(i), a1 = a0 + step;
        // Wedge 0 ends its inner edge on TargetImage[2], and wedge 1 starts there with the same
        // colour.
        const engine::Color& nearEdge = mirrored ? TargetImage[2] : TargetImage[1];
        const engine::Color& farEdge = mirrored ? TargetImage[1] : TargetImage[2];
        // Offsets from base: 0 centre, 1 and 2 inner, 3 and 4 outer. The triangles rely on this
        // order.
        const int base = batch.Reserve(nullptr);
        batch.AddVertex(ctx.toPixels.Apply(centre), tinted(TargetImage[0]));
        batch.AddVertex(at(inner, a0), tinted(nearEdge));
        batch.AddVertex(at(inner, a1), tinted(farEdge));
        batch.AddVertex(at(outer, a0), tinted(farEdge));
        batch.AddVertex(at(outer, a1), tinted(nearEdge));
        batch.AddTriangle(base, base + 1, base + 2);
        batch.AddTriangle(base + 1, base + 3, base + 4);
        batch.AddTriangle(base + 1, base + 4, base + 2);
    }
}

} // namespace tessara
