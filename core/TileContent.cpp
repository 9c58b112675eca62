/*
 * Keeps a block's state flags and its two colours in step with the renderer, and hands the actual
 * motion to the animation helpers. bodyColor_ is what shows now, initialColor_ is what the block
 * returns to. SetBodyColor leaves the second alone, so MakeOpaque can undo a dimming or a pulse.
 */
#include "core/TileContent.h"

#include "engine/render/RendererComponent.h"
#include "engine/scene/GameObject.h"

namespace tessara {

void TileContent::BindRenderer(engine::RendererComponent* renderer) {
    tileRenderer = renderer;
    if (!renderer) return;
    bodyColor_ = renderer->color;
    initialColor_ = renderer->color;
}

void TileContent::SetBodyColor(engine::Color color) {
    bodyColor_ = color;
    if (tileRenderer) tileRenderer->color = color;
}

void TileContent::MakeTransparent() {
    SetBodyColor({bodyColor_.r, bodyColor_.g, bodyColor_.b, 0.2f});
}

void TileContent::MakeOpaque() {
    SetBodyColor(initialColor_);
}

void TileContent::TweenColor(engine::Color color) {
    TweenColor(color, colorChangeDuration);
}

void TileContent::TweenColor(engine::Color color, float duration) {
    if (isRemoving_) return;
    // The resting colour changes at once, so a MakeOpaque halfway through the tween goes to the
    // new colour.
    initialColor_ = color;
    AnimateColor(color, duration);
}

void TileContent::PlayPreviewAnim() {
    if (isPlayingPreviewAnim_) return;
    isPlayingPreviewAnim_ = true;
    StartPulse();
}

void TileContent::StopPreviewAnim() {
    if (!isPlayingPreviewAnim_) return;
    isPlayingPreviewAnim_ = false;
    StopPulse();
    // The pulse can be stopped at any moment of its swing, so the resting colour is set
    // explicitly.
    MakeOpaque();
}

void TileContent::PlaceTile(BoardTile* parentTile) {
    parentTile_ = parentTile;
}

void TileContent::DropDown(engine::Vec3 position) {
    AnimateDrop(position);
}

void TileContent::PlayRemoveAnimation() {
    if (isRemoving_) return;
    isRemoving_ = true;
    StopPreviewAnim();
    // The block leaves its cell but keeps its place in the world while it flies away.
    transform().SetParent(nullptr, true);
    StartRemoval();
}

} // namespace tessara
