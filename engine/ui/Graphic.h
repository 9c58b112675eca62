#pragma once
// Base of everything the UI draws. A graphic has a colour, may be hit by the pointer
// (raycastTarget) and fills its element's rectangle with triangles when the canvas is drawn.

#include "engine/scene/Component.h"
#include "engine/ui/UiBatcher.h"
#include "engine/ui/UiGeometry.h"

namespace engine {

class FontLibrary;
class RectTransform;

// Everything a graphic needs to draw itself for one frame.
struct UiDrawContext {
    UiBatcher& batcher;
    FontLibrary& fonts;
    UiRect rect;             // the element's rectangle in its local space (canvas units)
    UiAffine toPixels;       // local space to screen pixels, origin top-left
    float pixelsPerUnit = 1; // the canvas scale
    float alpha = 1;         // product of the opacity groups above
    float textScale = 1;     // the event system's text scale
};

class Graphic : public Component {
public:
    Color color = Color::White();
    // Whether the pointer can hit this graphic (and so whatever handles presses above it).
    bool raycastTarget = true;

    RectTransform& rectTransform();

    // Colour multiplied in by a button or toggle for its pressed or disabled look.
    void SetTint(Color tint) { tint_ = tint; }
    Color tint() const { return tint_; }
    // The colour the graphic draws with: colour times tint, alpha times the groups' alpha.
    Color DrawColor(float groupAlpha) const;

    // Adds this graphic's triangles. Called by the event system while it draws the canvases.
    virtual void Populate(UiDrawContext& ctx) = 0;

protected:
    void Awake() override;

private:
    Color tint_ = Color::White();
};

} // namespace engine
