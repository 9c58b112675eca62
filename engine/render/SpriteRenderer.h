#pragma once
// A picture on a quad in its object's local XY plane, `size` local units large, placed by `pivot`
// (0..1 from the bottom-left corner; 0.5, 0.5 is centred). Without a sprite the quad is plain colour;
// with one, the picture is tinted by the material colour.

#include "engine/render/RendererComponent.h"

#include <memory>

namespace engine {

class SpriteRenderer : public RendererComponent {
public:
    std::shared_ptr<Texture> sprite;
    Vec2 size{1, 1};
    Vec2 pivot{0.5f, 0.5f};

    const Texture* texture() const override { return sprite.get(); }
    void BuildGeometry(GeometryBuilder& out) const override;
};

} // namespace engine
