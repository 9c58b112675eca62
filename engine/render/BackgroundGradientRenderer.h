#pragma once
// The full-screen background: a vertical gradient through the renderer-wide colours "ColorTop" (top
// edge), "ColorCenter" (middle) and "ColorBottom" (bottom edge), drawn before the world whenever one
// of these renderers is active. Its own material colour is not used.

#include "engine/render/RendererComponent.h"

namespace engine {

class BackgroundGradientRenderer : public RendererComponent {
public:
    static constexpr const char* TopColorName = "ColorTop";
    static constexpr const char* CenterColorName = "ColorCenter";
    static constexpr const char* BottomColorName = "ColorBottom";

    RenderQueue queue() const override { return RenderQueue::Background; }
    void DrawBackground(RenderBackend& out, const GeometryBuilder& view) const override;
    // The gradient's colour at t (0 at the top edge, 1 at the bottom edge).
    static Color ColorAt(Color top, Color center, Color bottom, float t);
};

} // namespace engine
