#pragma once
// A cell plate: a thin square slab (one local unit wide and high, `thickness` deep along local z)
// centred on its object. Its face towards local -z (where the blocks stack) shows the material colour
// exactly, so checkerboard and highlight colours read true; its edges are shaded darker. That face can
// carry marks that read without colour: a frame along its edge and a cross from corner to corner.

#include "engine/render/RendererComponent.h"

namespace engine {

class PlateRenderer : public RendererComponent {
public:
    // Depth of the slab in local units; the object's own z scale multiplies it.
    float thickness = 1;
    // Side of a dark square behind the slab, in local units (0: none). A backing reaching just past the
    // gap to the neighbouring plates closes the seams that small windows would otherwise show the
    // background through.
    float backing = 0;
    // Width of the frame along the front face's edge, in local units (0: none).
    float frame = 0;
    // A cross from corner to corner on the front face, as wide as the frame (or 0.08 without one).
    bool cross = false;
    Color markColor = Color::White();
    // Plates lie under everything stacked on them, so by default they draw before renderers of
    // sorting order 0.
    PlateRenderer() { sortingOrder = -1; }
    void BuildGeometry(GeometryBuilder& out) const override;
};

} // namespace engine
