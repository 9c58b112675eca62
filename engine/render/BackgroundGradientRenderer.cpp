#include "engine/render/BackgroundGradientRenderer.h"

#include "engine/render/GeometryBuilder.h"
#include "engine/render/RenderBackend.h"

#include <cmath>
#include <cstdint>

namespace engine {

namespace {
// The colour as the 8-bit value a pixel holds, so that rows which would look the same are merged.
std::uint32_t Quantised(Color c) {
    auto byte = [](float v) { return static_cast<std::uint32_t>(std::lround(Clamp01(v) * 255.0f)); };
    return byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}
} // namespace

Color BackgroundGradientRenderer::ColorAt(Color top, Color center, Color bottom, float t) {
    return t < 0.5f ? Color::Lerp(top, center, t * 2) : Color::Lerp(center, bottom, t * 2 - 1);
}

const std::vector<BackgroundGradientRenderer::Band>&
BackgroundGradientRenderer::BandsFor(Color top, Color center, Color bottom, int height) const {
    if (cache_.height == height && cache_.top == top && cache_.center == center && cache_.bottom == bottom)
        return cache_.bands;
    cache_.top = top;
    cache_.center = center;
    cache_.bottom = bottom;
    cache_.height = height;
    cache_.bands.clear();
    auto rowColor = [&](int row) {
        return ColorAt(top, center, bottom, (static_cast<float>(row) + 0.5f) / static_cast<float>(height));
    };
    // Bands of rows that share one 8-bit colour, each one plain fill: the same picture as a smooth
    // blend, and plain fills are what a software renderer draws fastest (a blended full-screen
    // triangle pair costs several times a whole board of blocks).
    int bandStart = 0;
    Color bandColor = rowColor(0);
    std::uint32_t bandKey = Quantised(bandColor);
    for (int row = 1; row <= height; ++row) {
        Color c = row < height ? rowColor(row) : Color{};
        if (row < height && Quantised(c) == bandKey) continue;
        cache_.bands.push_back(Band{bandStart, row - bandStart, bandColor});
        bandStart = row;
        bandColor = c;
        bandKey = Quantised(c);
    }
    return cache_.bands;
}

void BackgroundGradientRenderer::DrawBackground(RenderBackend& out, const GeometryBuilder& view) const {
    const int height = view.height();
    if (height <= 0 || view.width() <= 0) return;
    for (const Band& band : BandsFor(view.GlobalColor(TopColorName), view.GlobalColor(CenterColorName),
                                     view.GlobalColor(BottomColorName), height))
        out.FillRect(0, band.top, view.width(), band.rows, band.color);
}

} // namespace engine
