#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
int ToPixels(float units, float pixelsPerUnit) {
    return static_cast<int>(std::lround(units * pixelsPerUnit));
}
} // namespace

void Text::SetText(std::string value) {
    if (value == text_) return;
    text_ = std::move(value);
    dirty_ = true;
}

void Text::SetFontSize(float canvasUnits) {
    if (canvasUnits == fontSize_) return;
    fontSize_ = canvasUnits;
    dirty_ = true;
}

void Text::SetBold(bool value) {
    if (value == bold_) return;
    bold_ = value;
    dirty_ = true;
}

void Text::SetAlignment(TextAnchor value) {
    if (value == alignment_) return;
    TextHAlign before = HAlign();
    alignment_ = value;
    // The lines of a block are aligned when it is rendered; the vertical placement is only drawing.
    if (HAlign() != before) dirty_ = true;
}

void Text::SetWrap(bool value) {
    if (value == wrap_) return;
    wrap_ = value;
    dirty_ = true;
}

void Text::SetShrinkToFit(bool value) {
    if (value == shrinkToFit_) return;
    shrinkToFit_ = value;
    dirty_ = true;
}

void Text::SetOutlineWidth(float canvasUnits) {
    if (canvasUnits == outlineWidth_) return;
    outlineWidth_ = canvasUnits;
    dirty_ = true;
}

TextHAlign Text::HAlign() const {
    switch (alignment_) {
    case TextAnchor::UpperCenter:
    case TextAnchor::MiddleCenter:
    case TextAnchor::LowerCenter:
        return TextHAlign::Center;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight:
        return TextHAlign::Right;
    default:
        return TextHAlign::Left;
    }
}

Vec2 Text::AlignFactors() const {
    float hx = HAlign() == TextHAlign::Left ? 0.0f : HAlign() == TextHAlign::Center ? 0.5f : 1.0f;
    float vy = 0.5f;
    switch (alignment_) {
    case TextAnchor::UpperLeft:
    case TextAnchor::UpperCenter:
    case TextAnchor::UpperRight:
        vy = 1;
        break;
    case TextAnchor::LowerLeft:
    case TextAnchor::LowerCenter:
    case TextAnchor::LowerRight:
        vy = 0;
        break;
    default:
        break;
    }
    return {hx, vy};
}

void Text::Rebuild(UiDrawContext& ctx, int pixelSize, int wrapWidth, int outline) {
    cache_ = {};
    cache_.pixelSize = pixelSize;
    cache_.wrapWidth = wrapWidth;
    cache_.outline = outline;
    cache_.backend = &ctx.batcher.backend();
    cache_.valid = true;
    dirty_ = false;
    renderedSize_ = {};
    if (text_.empty()) return;
    TextRequest req{text_, pixelSize, bold_, wrapWidth, 0, HAlign()};
    ++rasterizeCount_;
    if (!ctx.fonts.Rasterize(req, scratch_)) return;
    cache_.glyphs =
        ctx.batcher.backend().CreateTexture(scratch_.rgba.data(), scratch_.width, scratch_.height);
    cache_.width = scratch_.width;
    cache_.height = scratch_.height;
    renderedSize_ = {static_cast<float>(cache_.width) / ctx.pixelsPerUnit,
                     static_cast<float>(cache_.height) / ctx.pixelsPerUnit};
    if (outline > 0) {
        req.outline = outline;
        if (ctx.fonts.Rasterize(req, scratch_)) {
            cache_.outlined =
                ctx.batcher.backend().CreateTexture(scratch_.rgba.data(), scratch_.width, scratch_.height);
            cache_.outlineWidth = scratch_.width;
            cache_.outlineHeight = scratch_.height;
        }
    }
}

bool Text::Fit(UiDrawContext& ctx, int pixelSize, int wrapWidth, int outline, int boxHeight, int minSize) {
    const int boxWidth = ToPixels(ctx.rect.width, ctx.pixelsPerUnit);
    // A scaled label also keeps its words whole: wrapping must not break a word apart.
    const bool wholeWords = ctx.textScale > 1 && wrapWidth > 0;
    // A few steps down in size: each one scales by how far the last rendering overflowed.
    for (int size = pixelSize, step = 0;; ++step) {
        Rebuild(ctx, size, wrapWidth, outline);
        int w = cache_.width;
        const int h = cache_.height;
        if (wholeWords) w = std::max(w, ctx.fonts.WidestWord({text_, size, bold_, 0, 0, HAlign()}));
        if ((boxWidth <= 0 || w <= boxWidth) && (boxHeight <= 0 || h <= boxHeight)) return true;
        if (step >= 6 || size <= minSize) return false;
        float scale = 1;
        if (boxWidth > 0 && w > boxWidth)
            scale = std::min(scale, static_cast<float>(boxWidth) / static_cast<float>(w));
        if (boxHeight > 0 && h > boxHeight)
            scale = std::min(scale, static_cast<float>(boxHeight) / static_cast<float>(h));
        // Wrapped text gains lines as it narrows, so height shrinks slower than the size: step further.
        size =
            std::max(minSize, std::min(size - 1, static_cast<int>(static_cast<float>(size) * scale * 0.97f)));
    }
}

void Text::DrawTexture(UiDrawContext& ctx, const Texture* texture, int w, int h, Vec2 offsetUnits, Color c) {
    if (!texture || c.a <= 0) return;
    const UiRect& r = ctx.rect;
    float tw = static_cast<float>(w) / ctx.pixelsPerUnit;
    float th = static_cast<float>(h) / ctx.pixelsPerUnit;
    Vec2 f = AlignFactors();
    Vec2 origin{r.x + (r.width - tw) * f.x + offsetUnits.x, r.y + (r.height - th) * f.y + offsetUnits.y};
    Vec2 local[4] = {
        origin, {origin.x + tw, origin.y}, {origin.x + tw, origin.y + th}, {origin.x, origin.y + th}};
    Vec2 px[4];
    for (int i = 0; i < 4; ++i)
        px[i] = ctx.toPixels.Apply(local[i]);
    // Unrotated text lands on whole pixels, so glyphs stay sharp and a quad of the texture's own size
    // is copied pixel for pixel.
    if (ctx.toPixels.IsAxisAligned()) {
        Vec2 snap{std::round(px[3].x) - px[3].x, std::round(px[3].y) - px[3].y};
        for (Vec2& p : px)
            p = {std::round(p.x + snap.x), std::round(p.y + snap.y)};
    }
    const Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    ctx.batcher.AddQuad(px, c, uv, texture);
}

void Text::Populate(UiDrawContext& ctx) {
    if (ctx.pixelsPerUnit <= 0) return;
    const int ownSize = std::max(1, ToPixels(fontSize_, ctx.pixelsPerUnit));
    const bool scaled = ctx.textScale > 1;
    int pixelSize = scaled ? std::max(1, ToPixels(fontSize_ * ctx.textScale, ctx.pixelsPerUnit)) : ownSize;
    int wrapWidth =
        wrap_ && ctx.rect.width > 0 ? std::max(1, ToPixels(ctx.rect.width, ctx.pixelsPerUnit)) : 0;
    int outline = outlineWidth_ > 0 ? std::max(1, ToPixels(outlineWidth_, ctx.pixelsPerUnit)) : 0;
    const bool fits = shrinkToFit_ || scaled;
    const int boxHeight = fits ? ToPixels(ctx.rect.height, ctx.pixelsPerUnit) : 0;
    // A scaled label shrinks back to its own size at most; a label that may shrink goes as small as
    // it must (scaled, only once even its own size does not fit).
    const int minSize = scaled ? ownSize : shrinkToFit_ ? 6 : pixelSize;
    if (dirty_ || !cache_.valid || cache_.pixelSize != pixelSize || cache_.wrapWidth != wrapWidth ||
        cache_.outline != outline || cache_.boxHeight != boxHeight ||
        cache_.backend != &ctx.batcher.backend()) {
        if (!Fit(ctx, pixelSize, wrapWidth, outline, boxHeight, minSize) && scaled && shrinkToFit_)
            Fit(ctx, ownSize, wrapWidth, outline, boxHeight, 6);
        // The cache is keyed by what was asked for, so an unchanged label is not fitted again.
        cache_.pixelSize = pixelSize;
        cache_.boxHeight = boxHeight;
    }
    if (!cache_.glyphs) return;
    Color main = DrawColor(ctx.alpha);
    if (shadow) {
        Color sc{shadowColor.r, shadowColor.g, shadowColor.b, shadowColor.a * main.a};
        DrawTexture(ctx, cache_.glyphs.get(), cache_.width, cache_.height, shadowOffset, sc);
    }
    if (cache_.outlined) {
        // The outlined glyphs are larger by the outline on every side; centre them on the plain ones.
        Color oc{outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a * main.a};
        float dx = static_cast<float>(cache_.outlineWidth - cache_.width) / ctx.pixelsPerUnit;
        float dy = static_cast<float>(cache_.outlineHeight - cache_.height) / ctx.pixelsPerUnit;
        Vec2 f = AlignFactors();
        Vec2 offset{(f.x - 0.5f) * dx, (f.y - 0.5f) * dy};
        DrawTexture(ctx, cache_.outlined.get(), cache_.outlineWidth, cache_.outlineHeight, offset, oc);
    }
    DrawTexture(ctx, cache_.glyphs.get(), cache_.width, cache_.height, {0, 0}, main);
}

} // namespace engine
