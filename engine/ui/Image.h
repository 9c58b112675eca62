#pragma once
// A rectangle of solid colour or of a sprite tinted by the colour. It can be partly filled (for
// cooldown overlays and progress bars): horizontally, vertically or radially around its centre.

#include "engine/ui/Graphic.h"

#include <memory>
#include <string>

namespace engine {

class Sprite;

enum class FillMethod {
    None,       // the whole rectangle
    Horizontal, // from the left edge (fillOrigin 0) or the right edge (1)
    Vertical,   // from the bottom edge (fillOrigin 0) or the top edge (1)
    Radial360,  // a pie from the top, clockwise (or anticlockwise)
};

class Image : public Graphic {
public:
    std::shared_ptr<Sprite> sprite;
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1; // 0..1
    int fillOrigin = 0;
    bool fillClockwise = true;
    // Keeps the sprite's proportions inside the rectangle (centred) instead of stretching it.
    bool preserveAspect = false;

    // Rounds the corners of an unfilled image by this radius in canvas units (0: square corners).
    float cornerRadius = 0;

    // Loads the sprite from a file (see Sprite::Load); false when it could not be read, in which case
    // the image keeps drawing its plain colour.
    bool LoadSprite(const std::string& path);

    void Populate(UiDrawContext& ctx) override;
};

} // namespace engine
