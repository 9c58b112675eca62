/*
 * Makes the two pictures of a style and keeps them by style id. Icon and Background go through
 * Cached, which returns the stored sprite, else loads the file the style names, else calls
 * DrawIcon or DrawBackground. Both drawing functions paint into a Picture and place cells with
 * CellCentre, so the towers of the icon stand exactly on the checkerboard when the two are laid
 * over each other. In these drawings y grows downwards.
 */
#include "ui/StylePictures.h"

#include "progression/StyleData.h"

#include "engine/Engine.h"
#include "engine/math/Math.h"
#include "engine/ui/Sprite.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tessara {

namespace {

using engine::Color;
using engine::Vec2;

// Straight-alpha float pixels that convex polygons are painted into, with 4x4 samples per pixel.
class Picture {
public:
    // Starts fully transparent, so whatever is not painted lets the picture behind show through.
    Picture()
        : pixels_(static_cast<std::size_t>(StylePictures::Side * StylePictures::Side), Color::Clear()) {}

    // Replaces the pixel without blending and does not check the range: x and y must be from 0 to
    // Side - 1.
    void Set(int x, int y, Color c) { pixels_[Index(x, y)] = c; }

    // Paints a convex polygon (corners in pixels, either winding) over what is there.
    template <std::size_t N>
    void Fill(const std::array<Vec2, N>& corners, Color color) {
        float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
        for (Vec2 p : corners) {
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
        // Only the polygon's bounding box is scanned, cut to the picture, so corners may lie
        // outside it.
        const int x0 = std::max(0, static_cast<int>(minX)), x1 = std::min(Side - 1, static_cast<int>(maxX));
        const int y0 = std::max(0, static_cast<int>(minY)), y1 = std::min(Side - 1, static_cast<int>(maxY));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                // The share of the 16 sample points inside the polygon scales the alpha, which
                // smooths the edges: an opaque colour covering 8 of them is blended at 0.5.
                int inside = 0;
                for (int sy = 0; sy < 4; ++sy)
                    for (int sx = 0; sx < 4; ++sx)
                        inside += Inside(corners, {x + (sx + 0.5f) / 4, y + (sy + 0.5f) / 4});
                if (inside > 0) Over(x, y, color, color.a * static_cast<float>(inside) / 16);
            }
    }

    std::shared_ptr<engine::Sprite> ToSprite() const {
        std::vector<std::uint8_t> rgba;
        rgba.reserve(pixels_.size() * 4);
        // Adding 0.5 rounds to the nearest byte instead of cutting off: 0.5 * 255 + 0.5 gives 128.
        // Clamping first keeps the value within a byte.
        for (const Color& c : pixels_)
            for (float v : {c.r, c.g, c.b, c.a})
                rgba.push_back(static_cast<std::uint8_t>(engine::Clamp01(v) * 255 + 0.5f));
        return engine::Sprite::FromPixels(Side, Side, std::move(rgba));
    }

private:
    static constexpr int Side = StylePictures::Side;
    static std::size_t Index(int x, int y) { return static_cast<std::size_t>(y * Side + x); }

    template <std::size_t N>
    static bool Inside(const std::array<Vec2, N>& p, Vec2 q) {
        // The cross product tells on which side of each edge the point lies. A point with edges on
        // both sides of it is outside; mixed signs mean that for either winding, but only if the
        // polygon is convex. A point exactly on an edge counts as inside.
        bool negative = false, positive = false;
        for (std::size_t i = 0; i < N; ++i) {
            const Vec2 a = p[i], b = p[(i + 1) % N];
            const float cross = (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x);
            negative = negative || cross < 0;
            positive = positive || cross > 0;
        }
        return !(negative && positive);
    }

    void Over(int x, int y, Color c, float alpha) {
        Color& d = pixels_[Index(x, y)];
        // The usual "over" blend for colours not multiplied by alpha. Half-covering an opaque
        // pixel gives 0.5 + 1 * 0.5 = 1, so it stays opaque; over a clear pixel the new colour is
        // kept undarkened.
        const float outA = alpha + d.a * (1 - alpha);
        // Nothing visible on either side; going on would divide by zero.
        if (outA <= 0) return;
        auto mix = [&](float src, float dst) { return (src * alpha + dst * d.a * (1 - alpha)) / outA; };
        d = {mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), outA};
    }

    std::vector<Color> pixels_;
};

// The little board: 3 x 3 cells drawn as isometric diamonds centred in the picture.
constexpr int Cells = 3;
constexpr float HalfWidth = 26;       // half the width of one cell's diamond, in pixels
// The tallest tower, 4 blocks on the middle cell, has its top face centred at 128 - 4 * 26 = 24
// and its tip at 11. A fifth block there would be cut off by the picture's edge.
constexpr float BlockHeight = 26;     // height of one stacked block, in pixels
constexpr Vec2 BoardCentre{100, 128}; // where the board's middle lies in the picture
// Stack heights of the towers, row by row (the back row first); two cells show the bare board.
constexpr int Heights[Cells][Cells] = {{1, 2, 0}, {2, 4, 1}, {0, 3, 2}};

// Cells are counted from the middle one. A step in x goes right and down, a step in y left and
// down: cell (0, 0) lies at (100, 102), cell (2, 0) at (152, 128).
Vec2 CellCentre(int x, int y) {
    const float cx = static_cast<float>(x) - (Cells - 1) / 2.0f;
    const float cy = static_cast<float>(y) - (Cells - 1) / 2.0f;
    return {BoardCentre.x + (cx - cy) * HalfWidth, BoardCentre.y + (cx + cy) * HalfWidth / 2};
}

std::array<Vec2, 4> Diamond(Vec2 c) {
    return {Vec2{c.x, c.y - HalfWidth / 2}, Vec2{c.x + HalfWidth, c.y}, Vec2{c.x, c.y + HalfWidth / 2},
            Vec2{c.x - HalfWidth, c.y}};
}

// Darkens the colour by the factor and makes it opaque, whatever alpha the layer colour had.
Color Shade(Color c, float f) {
    return {c.r * f, c.g * f, c.b * f, 1};
}

std::shared_ptr<engine::Sprite> DrawBackground(const StyleData& style) {
    Picture picture;
    const std::vector<BackgroundColorSet> gradients = style.BackgroundColors();
    // Only the first gradient is used; a style without one gets a default-constructed set.
    const BackgroundColorSet set = gradients.empty() ? BackgroundColorSet{} : gradients.front();
    for (int y = 0; y < StylePictures::Side; ++y) {
        const float t = static_cast<float>(y) / (StylePictures::Side - 1);
        // Each half of the height gets its own blend: t = 0.25 is halfway from top to middle, t =
        // 0.75 halfway from middle to bottom.
        const Color c = t < 0.5f ? Color::Lerp(set.topColor, set.middleColor, t * 2)
                                 : Color::Lerp(set.middleColor, set.bottomColor, t * 2 - 1);
        for (int x = 0; x < StylePictures::Side; ++x)
            picture.Set(x, y, c.WithAlpha(1));
    }
    for (int y = 0; y < Cells; ++y)
        for (int x = 0; x < Cells; ++x)
            picture.Fill(Diamond(CellCentre(x, y)),
                         ((x + y) % 2 ? style.BoardTileColor2() : style.BoardTileColor1()).WithAlpha(1));
    return picture.ToSprite();
}

std::shared_ptr<engine::Sprite> DrawIcon(const StyleData& style) {
    Picture picture;
    const std::vector<Color> layers = style.ColorsByLayer();
    // A style without layer colours gets an empty, transparent icon; the modulo below would
    // otherwise divide by zero.
    if (layers.empty()) return picture.ToSprite();
    // Back to front: rows and columns further back first, each tower from the bottom up.
    for (int depth = 0; depth <= 2 * (Cells - 1); ++depth)
        for (int x = 0; x < Cells; ++x) {
            // Cells with the same x + y are equally far back, so going up through the sums lets
            // nearer towers cover the ones behind.
            const int y = depth - x;
            if (y < 0 || y >= Cells) continue;
            const Vec2 base = CellCentre(x, y);
            for (int layer = 0; layer < Heights[y][x]; ++layer) {
                // The colours repeat when a tower has more blocks than the style has layers: with
                // 3 colours the fourth block takes the first again.
                const Color colour = layers[static_cast<std::size_t>(layer) % layers.size()];
                // The centre of the block's top face. The side faces hang one block height below
                // it, so the lowest block ends on the board.
                const Vec2 c{base.x, base.y - BlockHeight * static_cast<float>(layer + 1)};
                const float w = HalfWidth, h = HalfWidth / 2, d = BlockHeight;
                // The left face, then the darker right face and the full-colour top, which makes
                // the block look lit from above left.
                picture.Fill(std::array<Vec2, 4>{Vec2{c.x - w, c.y}, Vec2{c.x, c.y + h},
                                                 Vec2{c.x, c.y + h + d}, Vec2{c.x - w, c.y + d}},
                             Shade(colour, 0.78f));
                picture.Fill(std::array<Vec2, 4>{Vec2{c.x, c.y + h}, Vec2{c.x + w, c.y},
                                                 Vec2{c.x + w, c.y + d}, Vec2{c.x, c.y + h + d}},
                             Shade(colour, 0.6f));
                picture.Fill(Diamond(c), Shade(colour, 1.0f));
            }
        }
    return picture.ToSprite();
}

// Pictures by style id, for the running engine.
struct PictureCache {
    // Two maps, because one style id has both an icon and a background.
    std::map<std::string, std::shared_ptr<engine::Sprite>> icons, backgrounds;
};

std::shared_ptr<engine::Sprite> Cached(std::map<std::string, std::shared_ptr<engine::Sprite>>& cache,
                                       const StyleData& style, const std::string& file,
                                       std::shared_ptr<engine::Sprite> (*draw)(const StyleData&)) {
    // The id alone is the key, so later changes to a style's colours or file name do not show
    // while its entry exists.
    auto it = cache.find(style.ID());
    if (it != cache.end()) return it->second;
    std::shared_ptr<engine::Sprite> sprite = file.empty() ? nullptr : engine::Sprite::Load(file);
    // A named file that cannot be read falls back to the drawn picture (the load has logged why).
    if (!sprite) sprite = draw(style);
    // The drawn fallback is stored as well, so an unreadable file is not tried again at every
    // request.
    cache.emplace(style.ID(), sprite);
    return sprite;
}

PictureCache& Cache() {
    return engine::Engine::Instance().Slot<PictureCache>();
}

} // namespace

std::shared_ptr<engine::Sprite> StylePictures::Icon(const StyleData& style) {
    return Cached(Cache().icons, style, style.StyleIcon(), &DrawIcon);
}

std::shared_ptr<engine::Sprite> StylePictures::Background(const StyleData& style) {
    return Cached(Cache().backgrounds, style, style.StyleBackground(), &DrawBackground);
}

} // namespace tessara
