#pragma once
// A screen-space surface for user interface, drawn over the world after it. Its children are laid out
// in canvas units of a reference resolution (1080x1920 by default) and scaled to the window: the scale
// matches the width, the height, or a blend of the two (matched in log space, so a blend of 0.5 between
// a window twice as wide and one half as tall gives a scale of 1).
// Canvases draw in ascending sortOrder; ties keep the order in which the canvases were enabled.

#include "engine/scene/Component.h"
#include "engine/ui/UiGeometry.h"

namespace engine {

class Canvas : public Component {
public:
    Vec2 referenceResolution{1080, 1920};
    // 0 matches the width, 1 the height, values in between blend.
    float matchWidthOrHeight = 0.5f;
    int sortOrder = 0;

    // Pixels per canvas unit for the current screen.
    float scaleFactor() const;
    // The canvas size in canvas units (the screen size divided by the scale).
    Vec2 size() const;
    UiRect rect() const { return {0, 0, size().x, size().y}; }
    // A canvas under another canvas is part of it (drawn with it, not on its own).
    bool isRootCanvas() const;

    // The size in pixels of the surface canvases are drawn on: the render backend's size when there is
    // one, else the window size the engine was configured with.
    static Vec2 ScreenSize();
    // The scale for a screen size (pixels), a reference resolution and a match value.
    static float ScaleFor(Vec2 screen, Vec2 reference, float match);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
