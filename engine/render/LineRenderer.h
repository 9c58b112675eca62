#pragma once
// A line through points in its object's local space, drawn as a strip of quads `startWidth` wide in
// the local XY plane (optionally closed into a loop). Width and colour can be animated.

#include "engine/render/RendererComponent.h"

#include <vector>

namespace engine {

class LineRenderer : public RendererComponent {
public:
    std::vector<Vec3> positions;
    bool loop = false;
    float startWidth = 0.1f;

    void BuildGeometry(GeometryBuilder& out) const override;
};

} // namespace engine
