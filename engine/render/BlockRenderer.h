#pragma once
// The body of a block: a cube of one local unit centred on its object, drawn as an isometric block.
// Its faces are lit by orientation, so faces turned towards the light (the tops of a tilted board's
// stacks) are bright and the sides darker.

#include "engine/render/RendererComponent.h"

namespace engine {

class BlockRenderer : public RendererComponent {
public:
    // Size of the cube in local units (scale the object to shape it).
    Vec3 size{1, 1, 1};
    void BuildGeometry(GeometryBuilder& out) const override;
};

} // namespace engine
