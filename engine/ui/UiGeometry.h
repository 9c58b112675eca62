#pragma once
// Plain geometry of the user interface: axis-aligned rectangles and 2D affine maps.
// UI space is "canvas units": the reference resolution of the canvas (1080x1920 by default),
// origin at the bottom-left, y growing upwards, like the pointer input.

#include "engine/math/Math.h"

namespace engine {

struct UiRect {
    float x = 0, y = 0; // bottom-left corner
    float width = 0, height = 0;

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vec2 min() const { return {x, y}; }
    constexpr Vec2 max() const { return {x + width, y + height}; }
    constexpr Vec2 size() const { return {width, height}; }
    constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr bool Contains(Vec2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    constexpr bool operator==(const UiRect&) const = default;
    // The overlap of two rectangles; empty (zero size) when they do not meet.
    static UiRect Intersect(const UiRect& a, const UiRect& b);
};

// p' = (a*x + c*y + tx, b*x + d*y + ty). Maps an element's local UI space to canvas units.
struct UiAffine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr UiAffine Identity() { return {}; }
    static constexpr UiAffine Translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    constexpr UiAffine operator*(const UiAffine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    constexpr float Determinant() const { return a * d - b * c; }
    // False when the map squashes everything onto a line or point (a scale of zero).
    bool Invert(UiAffine& out) const;
    // True when the map only scales and translates (no rotation or shear).
    constexpr bool IsAxisAligned() const { return b == 0 && c == 0; }
    // Smallest axis-aligned rectangle holding the image of r.
    UiRect Bounds(const UiRect& r) const;
};

} // namespace engine
