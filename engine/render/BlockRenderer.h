#pragma once
// The body of a block: a cube of one local unit centred on its object, drawn as an isometric block.
// Its faces are lit by orientation, so faces turned towards the light (the tops of a tilted board's
// stacks) are bright and the sides darker. The face towards local -z (the top of a stack) can carry
// marks: a frame along its edge and a count of pips laid out like a die's.

#include "engine/render/RendererComponent.h"

namespace engine {

class BlockRenderer : public RendererComponent {
public:
    // Size of the cube in local units (scale the object to shape it).
    Vec3 size{1, 1, 1};
    // Pips on the top face (0: none). One to nine sit on a 3x3 grid as on a die; every further nine
    // add a ring inside the edge, so ten is a ring around one pip.
    int pips = 0;
    Color pipColor = Color::Black();
    // Width of a frame along the top face's edge, as a share of the face (0: none).
    float frame = 0;
    Color frameColor = Color::White();

    void BuildGeometry(GeometryBuilder& out) const override;

    // The pip positions of `count` (1..9) on a grid from -1 to 1, as a die shows them.
    static int PipLayout(int count, Vec2 out[9]);
};

} // namespace engine
