/*
 * Builds a three-colour backdrop from two stacked rectangles, looking the colours up by name on
 * each build. The center colour is in both.
 */
#include "engine/BackgroundGradientRenderer.h"

#include "engine/GeometryBuilder.h"

namespace engine {

void BackgroundGradientRenderer::BuildGeometry(GeometryBuilder& out) const {
    Color top = out.GlobalColor(TopColorName);
    Color center = out.GlobalColor(CenterColorName);
    Color bottom = out.GlobalColor(BottomColorName);
    float w = static_cast<float>(out.width());
    float half = static_cast<float>(out.height()) * 0.5f;
    const Color upper[4] = {top, top, center, center};
    const Color lower[4] = {center, center, bottom, bottom};
    out.AddPixelRect(0, 0, w, half, upper);
    // The lower height is what the upper half leaves, so the two together cover the full height.
    out.AddPixelRect(0, half, w, static_cast<float>(out.height()) - half, lower);
}

} // namespace engine
