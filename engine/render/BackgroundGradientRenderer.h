#pragma once
// The full-screen background: a vertical gradient through the renderer-wide colours "ColorTop" (top
// edge), "ColorCenter" (middle) and "ColorBottom" (bottom edge), drawn before the world whenever one
// of these renderers is active. Its own material colour is not used.

#include "engine/render/RendererComponent.h"

#include <vector>

namespace engine {

class BackgroundGradientRenderer : public RendererComponent {
public:
    static constexpr const char* TopColorName = "ColorTop";
    static constexpr const char* CenterColorName = "ColorCenter";
    static constexpr const char* BottomColorName = "ColorBottom";

    RenderQueue queue() const override { return RenderQueue::Background; }
    void DrawBackground(RenderBackend& out, const GeometryBuilder& view) const override;
    // Every row is one opaque fill across the whole width.
    bool CoversFrame() const override { return true; }
    // The gradient's colour at t (0 at the top edge, 1 at the bottom edge).
    static Color ColorAt(Color top, Color center, Color bottom, float t);

private:
    struct Band {
        int top, rows;
        Color color;
    };
    // The bands of the last frame drawn, worked out again only when the colours or the height change.
    struct Bands {
        Color top, center, bottom;
        int height = 0;
        std::vector<Band> bands;
    };
    const std::vector<Band>& BandsFor(Color top, Color center, Color bottom, int height) const;
    mutable Bands cache_;
};

} // namespace engine
