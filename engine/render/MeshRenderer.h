#pragma once
// A small model made of boxes and triangles in its object's local space (booster models and the
// like). Each part has its own colour, multiplied by the material colour; a greyscale mesh takes only
// each part's brightness (a switched-off look that reads whatever the parts' colours are).

#include "engine/render/RendererComponent.h"

#include <vector>

namespace engine {

struct MeshBox {
    Vec3 center;
    Vec3 size{1, 1, 1};
    Color color = Color::White();
};

struct MeshTriangle {
    Vec3 a, b, c;
    Color color = Color::White();
};

class MeshRenderer : public RendererComponent {
public:
    std::vector<MeshBox> boxes;
    std::vector<MeshTriangle> triangles;
    bool greyscale = false;
    void BuildGeometry(GeometryBuilder& out) const override;
};

} // namespace engine
