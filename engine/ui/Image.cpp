#include "engine/ui/Image.h"

#include "engine/ui/Sprite.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

struct Mapper {
    const UiDrawContext& ctx;
    UiRect rect;
    Vec2 Pixel(Vec2 p) const { return ctx.toPixels.Apply(p); }
    // Texture coordinates: u from the left edge, v from the top edge (texture rows run top down).
    Vec2 Uv(Vec2 p) const {
        float u = rect.width != 0 ? (p.x - rect.x) / rect.width : 0;
        float v = rect.height != 0 ? 1 - (p.y - rect.y) / rect.height : 0;
        return {u, v};
    }
};

void AddRect(UiBatcher& batcher, const Mapper& m, const UiRect& r, Color c, const Texture* tex) {
    Vec2 local[4] = {r.min(), {r.xMax(), r.yMin()}, r.max(), {r.xMin(), r.yMax()}};
    Vec2 px[4], uv[4];
    for (int i = 0; i < 4; ++i) {
        px[i] = m.Pixel(local[i]);
        uv[i] = m.Uv(local[i]);
    }
    batcher.AddQuad(px, c, uv, tex);
}

// The point where a ray from the centre at `angle` (radians, 0 = up, growing clockwise) leaves the rect.
Vec2 EdgePoint(const UiRect& r, float angle) {
    Vec2 c = r.center();
    float dx = std::sin(angle), dy = std::cos(angle);
    float hw = r.width * 0.5f, hh = r.height * 0.5f;
    float tx = std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f;
    float ty = std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f;
    float t = std::min(tx, ty);
    return {c.x + dx * t, c.y + dy * t};
}

// A pie from the top: a fan of triangles from the centre through every corner the pie passes, so the
// outline follows the rectangle exactly.
void AddRadial(UiBatcher& batcher, const Mapper& m, const UiRect& r, float amount, bool clockwise, Color c,
               const Texture* tex) {
    const float full = 2 * Pi;
    float end = amount * full;
    float corner = std::atan2(r.width * 0.5f, r.height * 0.5f); // angle of the top-right corner
    const float corners[4] = {corner, Pi - corner, Pi + corner, full - corner};
    auto emit = [&](float angle) {
        Vec2 p = EdgePoint(r, angle);
        if (!clockwise) p.x = 2 * r.center().x - p.x; // mirror: anticlockwise
        batcher.AddVertex(m.Pixel(p), c, m.Uv(p));
    };
    int base = batcher.Reserve(tex);
    Vec2 center = r.center();
    batcher.AddVertex(m.Pixel(center), c, m.Uv(center));
    emit(0);
    int last = base + 1;
    for (float a : corners) {
        if (a >= end) break;
        emit(a);
        batcher.AddTriangle(base, last, last + 1);
        ++last;
    }
    emit(end);
    batcher.AddTriangle(base, last, last + 1);
}

constexpr int CornerSegments = 6;

// A plain rounded rectangle on an unturned canvas, in whole pixels: one rectangle for the band between
// the corners and one row-high rectangle for each pixel row through the corners, as wide as the corner
// arcs leave it. The software renderer fills every one as a rectangle (blended ones too, where a
// translucent triangle costs it a scratch surface of its own), and as the rows only meet on pixel
// edges no pixel is covered twice, so translucent colours stay even.
void AddRoundedInPixels(UiBatcher& batcher, const Mapper& m, const UiRect& r, float radius, Color c) {
    const Vec2 a = m.Pixel(r.min()), b = m.Pixel(r.max());
    const float left = std::round(std::min(a.x, b.x)), right = std::round(std::max(a.x, b.x));
    const float top = std::round(std::min(a.y, b.y)), bottom = std::round(std::max(a.y, b.y));
    const float rx = radius * std::fabs(m.ctx.toPixels.a), ry = radius * std::fabs(m.ctx.toPixels.d);
    const float innerLeft = std::min(std::round(left + rx), std::floor((left + right) * 0.5f));
    const float innerRight = std::max(std::round(right - rx), innerLeft);
    const float innerTop = std::min(std::round(top + ry), std::floor((top + bottom) * 0.5f));
    const float innerBottom = std::max(std::round(bottom - ry), innerTop);
    const Vec2 noUv[4] = {};
    auto rect = [&](float x0, float y0, float x1, float y1) {
        if (x1 <= x0 || y1 <= y0) return;
        const Vec2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
        batcher.AddQuad(corners, c, noUv, nullptr);
    };
    // One row through the corners: `depth` is how far the row's middle lies inside the corners' band
    // (0 at the straight edge, 1 at the outer edge).
    auto row = [&](float y, float depth) {
        float across = std::sqrt(std::max(0.0f, 1 - depth * depth));
        rect(std::round(innerLeft - (innerLeft - left) * across), y,
             std::round(innerRight + (right - innerRight) * across), y + 1);
    };
    for (float y = top; y < innerTop; ++y)
        row(y, (innerTop - (y + 0.5f)) / (innerTop - top));
    rect(left, innerTop, right, innerBottom);
    for (float y = innerBottom; y < bottom; ++y)
        row(y, ((y + 0.5f) - innerBottom) / (bottom - innerBottom));
}

// A rectangle with rounded corners: a fan from the centre around the outline, each corner an arc of
// a few segments.
void AddRounded(UiBatcher& batcher, const Mapper& m, const UiRect& r, float radius, Color c,
                const Texture* tex) {
    if (!tex && m.ctx.toPixels.IsAxisAligned()) {
        AddRoundedInPixels(batcher, m, r, std::min(radius, std::min(r.width, r.height) * 0.5f), c);
        return;
    }
    constexpr int Segments = CornerSegments;
    radius = std::min(radius, std::min(r.width, r.height) * 0.5f);
    const Vec2 centres[4] = {{r.xMax() - radius, r.yMax() - radius},
                             {r.xMin() + radius, r.yMax() - radius},
                             {r.xMin() + radius, r.yMin() + radius},
                             {r.xMax() - radius, r.yMin() + radius}};
    int base = batcher.Reserve(tex);
    Vec2 centre = r.center();
    batcher.AddVertex(m.Pixel(centre), c, m.Uv(centre));
    int count = 0;
    for (int corner = 0; corner < 4; ++corner)
        for (int i = 0; i <= Segments; ++i) {
            float a = (static_cast<float>(corner) + static_cast<float>(i) / Segments) * (Pi * 0.5f);
            Vec2 p{centres[corner].x + std::cos(a) * radius, centres[corner].y + std::sin(a) * radius};
            batcher.AddVertex(m.Pixel(p), c, m.Uv(p));
            ++count;
        }
    for (int i = 0; i < count; ++i)
        batcher.AddTriangle(base, base + 1 + i, base + 1 + (i + 1) % count);
}

} // namespace

bool Image::LoadSprite(const std::string& path) {
    auto loaded = Sprite::Load(path);
    if (!loaded) return false;
    sprite = std::move(loaded);
    return true;
}

void Image::Populate(UiDrawContext& ctx) {
    Color c = DrawColor(ctx.alpha);
    if (c.a <= 0 || ctx.rect.width == 0 || ctx.rect.height == 0) return;
    const Texture* tex = sprite ? sprite->TextureFor(ctx.batcher.backend()) : nullptr;
    UiRect r = ctx.rect;
    if (preserveAspect && sprite && sprite->width() > 0 && sprite->height() > 0) {
        float aspect = static_cast<float>(sprite->width()) / static_cast<float>(sprite->height());
        if (r.width / r.height > aspect) {
            float w = r.height * aspect;
            r = {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
        } else {
            float h = r.width / aspect;
            r = {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
        }
    }
    Mapper m{ctx, r};
    float amount = Clamp01(fillAmount);
    switch (fillMethod) {
    case FillMethod::None:
        if (cornerRadius > 0)
            AddRounded(ctx.batcher, m, r, cornerRadius, c, tex);
        else
            AddRect(ctx.batcher, m, r, c, tex);
        break;
    case FillMethod::Horizontal: {
        if (amount <= 0) return;
        float w = r.width * amount;
        AddRect(ctx.batcher, m, {fillOrigin == 1 ? r.xMax() - w : r.x, r.y, w, r.height}, c, tex);
        break;
    }
    case FillMethod::Vertical: {
        if (amount <= 0) return;
        float h = r.height * amount;
        AddRect(ctx.batcher, m, {r.x, fillOrigin == 1 ? r.yMax() - h : r.y, r.width, h}, c, tex);
        break;
    }
    case FillMethod::Radial360:
        if (amount <= 0) return;
        if (amount >= 1) {
            AddRect(ctx.batcher, m, r, c, tex);
            return;
        }
        AddRadial(ctx.batcher, m, r, amount, fillClockwise, c, tex);
        break;
    }
}

} // namespace engine
