#pragma once
// A text label. Its size is in canvas units; it is rendered at the canvas scale, so it stays crisp in
// any window. The rendered pixels are kept as a texture until the text, its size, weight, wrapping,
// alignment or outline changes (colour changes only tint, they render nothing).

#include "engine/ui/FontLibrary.h"
#include "engine/ui/Graphic.h"

#include <memory>
#include <string>

namespace engine {

class Texture;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    const std::string& text() const { return text_; }
    void SetText(std::string value);
    float fontSize() const { return fontSize_; }
    void SetFontSize(float canvasUnits);
    bool bold() const { return bold_; }
    void SetBold(bool value);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor value);
    // Wraps lines at the rectangle's width (otherwise lines break only at '\n' and may overflow).
    bool wrap() const { return wrap_; }
    void SetWrap(bool value);
    // Outline thickness in canvas units (0: none), drawn in outlineColor behind the glyphs.
    float outlineWidth() const { return outlineWidth_; }
    void SetOutlineWidth(float canvasUnits);
    // Draws the text smaller, never clipped, when it would not fit its rectangle at fontSize (after
    // wrapping): long labels of some languages shrink instead of spilling over their buttons. Under
    // the event system's text scale every label fits itself so, down to fontSize at most.
    bool shrinkToFit() const { return shrinkToFit_; }
    void SetShrinkToFit(bool value);
    Color outlineColor = Color::Black();
    // A drop shadow: the glyphs again in shadowColor, moved by shadowOffset canvas units (y up).
    bool shadow = false;
    Color shadowColor{0, 0, 0, 0.5f};
    Vec2 shadowOffset{3, -3};

    // How many times this label was rendered to pixels.
    int rasterizeCount() const { return rasterizeCount_; }
    // Size in canvas units of the last rendering (0 until first drawn).
    Vec2 renderedSize() const { return renderedSize_; }

    void Populate(UiDrawContext& ctx) override;

private:
    struct Cache {
        int pixelSize = 0, wrapWidth = 0, outline = 0, boxHeight = 0;
        const RenderBackend* backend = nullptr;
        std::shared_ptr<Texture> glyphs;   // white glyphs
        std::shared_ptr<Texture> outlined; // white outlined glyphs, when outline > 0
        int width = 0, height = 0, outlineWidth = 0, outlineHeight = 0;
        bool valid = false;
    };
    void Rebuild(UiDrawContext& ctx, int pixelSize, int wrapWidth, int outline);
    // Renders at pixelSize, then smaller (not below minSize) until the text fits the rectangle;
    // whether it fits in the end.
    bool Fit(UiDrawContext& ctx, int pixelSize, int wrapWidth, int outline, int boxHeight, int minSize);
    void DrawTexture(UiDrawContext& ctx, const Texture* texture, int w, int h, Vec2 offsetUnits, Color c);
    TextHAlign HAlign() const;
    // Where the rendered block sits in the rectangle: (0, 0) bottom-left to (1, 1) top-right.
    Vec2 AlignFactors() const;

    std::string text_;
    float fontSize_ = 40;
    bool bold_ = false;
    TextAnchor alignment_ = TextAnchor::MiddleCenter;
    bool wrap_ = true;
    bool shrinkToFit_ = false;
    float outlineWidth_ = 0;
    bool dirty_ = true;
    Cache cache_;
    int rasterizeCount_ = 0;
    Vec2 renderedSize_{};
    TextBitmap scratch_;
};

} // namespace engine
