#pragma once
// Base of everything the renderer draws in the world. Each renderer has a material colour and a
// sorting order: renderers with a higher order draw above lower ones (a dragged shape above the
// board); within one order they draw back to front by the view depth of their sort point.

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class GeometryBuilder;
class RenderBackend;
class Texture;

// Background renderers fill the screen (DrawBackground) before anything of the world is drawn; world
// renderers add triangles (BuildGeometry) to the frame's batch.
enum class RenderQueue { Background = 0, World = 1 };

class RendererComponent : public Component {
public:
    // The material colour (straight alpha; alpha below 1 draws translucent).
    Color color = Color::White();
    int sortingOrder = 0;

    virtual RenderQueue queue() const { return RenderQueue::World; }
    // The texture the triangles sample, or nullptr for plain colour.
    virtual const Texture* texture() const { return nullptr; }
    // The world point whose depth orders this renderer (default: its object's position).
    virtual Vec3 SortPoint() const;
    // Appends this frame's triangles (world renderers).
    virtual void BuildGeometry(GeometryBuilder& /*out*/) const {}
    // Draws straight onto the frame before the world (background renderers); `view` gives the frame's size
    // and the renderer-wide colours.
    virtual void DrawBackground(RenderBackend& /*out*/, const GeometryBuilder& /*view*/) const {}
    // True for a background that paints every pixel of the frame opaquely: drawn first, it leaves
    // nothing of the clear to see, so the frame is not cleared under it.
    virtual bool CoversFrame() const { return false; }
};

} // namespace engine
