#pragma once
// Placement of a UI element inside its parent's rectangle, in canvas units.
//
// The element's rectangle is found from the parent's one: the anchors pick two points of the parent
// rectangle (0..1 of its width and height), sizeDelta is how much larger the element is than the span
// between them, and anchoredPosition moves the element's pivot away from the anchors' reference point.
// With anchorMin == anchorMax the element has the fixed size sizeDelta; with anchors (0,0)-(1,1) and a
// sizeDelta of zero it fills its parent.
//
// The object's Transform adds to this: its local position (x, y, in canvas units) adds to the anchored
// position, and its local scale and rotation apply about the pivot, so position, scale and rotation
// tweens written for plain transforms move UI elements as well.

#include "engine/scene/Component.h"
#include "engine/ui/UiGeometry.h"

namespace engine {

class Canvas;

// Where an element lies: its rectangle in its own local space (which is its parent's rectangle space)
// and the map from that space to canvas units.
struct UiPlacement {
    UiRect rect;
    UiAffine toCanvas;
};

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    // Convenience setters for the common shapes of placement.
    // Fills the parent, inset by `inset` canvas units on every side.
    void Stretch(float inset = 0);
    // A fixed-size element whose anchors and pivot are both `anchor` (e.g. (0.5, 1) for top-centre).
    void SetFixed(Vec2 anchor, Vec2 size, Vec2 position = {0, 0});

    // The rectangle within a parent rectangle, in the parent's space (before the transform's scale
    // and rotation).
    UiRect RectIn(const UiRect& parentRect) const;
    // The element's current size in canvas units.
    Vec2 size() const;

    // Placement resolved through the parents up to the root canvas.
    UiPlacement Placement() const;
    // The placement of the rectangle this element is laid out in (its parent's).
    UiPlacement ParentPlacement() const;
    // Axis-aligned bounds in canvas units of the root canvas.
    UiRect CanvasRect() const;
    // Axis-aligned bounds in screen pixels, origin bottom-left (the pointer's coordinates).
    UiRect ScreenRect() const;
    // Whether a screen point (pixels, origin bottom-left) lies on the element, honouring rotation.
    bool ContainsScreenPoint(Vec2 screen) const;

    // The canvas this element is drawn on (the topmost Canvas among itself and its parents), or null.
    Canvas* canvas() const;

    // The placement of an object given its parent's placement: a root canvas starts a new space, an
    // object without a RectTransform shares its parent's rectangle.
    static UiPlacement Resolve(const GameObject& obj, const UiPlacement& parent);
    // The map from an element's local space to canvas units, given its parent's map, its rectangle in
    // the parent's space and its transform (local position, scale and rotation about the pivot).
    static UiAffine ElementMatrix(const UiAffine& parentToCanvas, const UiRect& rect, Vec2 pivot,
                                  const Transform& transform);

protected:
    void Awake() override;
};

} // namespace engine
