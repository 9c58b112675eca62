#pragma once
// A cell plate: a thin square slab (one local unit wide and high, `thickness` deep along local z)
// centred on its object. Its face towards local -z (where the blocks stack) shows the material colour
// exactly, so checkerboard and highlight colours read true; its edges are shaded darker.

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
    // Plates lie under everything stacked on them, so by default they draw before renderers of
    // sorting order 0.
    PlateRenderer() { sortingOrder = -1; }
    void BuildGeometry(GeometryBuilder& out) const override;
};

} // namespace engine
