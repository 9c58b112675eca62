#pragma once
// One block of a stack. A block lives in a shape while it is offered and in a board cell once placed;
// its look is a cube body whose colour follows its layer (and the line preview, the removal flight...).

#include "core/model/BlockType.h"
#include "engine/anim/Sequence.h"
#include "engine/anim/TweenHandle.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class RendererComponent;
}

namespace tessara {

class BoardTile;

class TileContent : public engine::Component {
public:
    // The rules model's block kinds: Regular = 0, Bomb = 1 (stored as integers in saved games).
    using TileType = model::BlockType;

    // The block's visible body (bound by the block template; absent in bare test blocks). A component of
    // the block's own object, so it lives as long as the block.
    engine::RendererComponent* tileRenderer = nullptr;
    // The block's layer in its stack or shape, 0 at the bottom.
    int layerIndex = 0;
    // Default colour tween time, in seconds.
    float colorChangeDuration = 0.5f;
    // Wait before dropping and before the removal flight, in seconds.
    float dropDownDelay = 0.1f;
    // Time a block takes to drop one level after the block under it left, in seconds.
    float dropDownDuration = 0.3f;
    // Duration of the removal flight, in seconds.
    float removeDuration = 1.0f;
    // Length of the removal flight along the block's forward axis, in world units.
    float removePosition = 15.0f;
    // Half period of the preview pulse, in seconds.
    float previewAnimTime = 0.3f;
    // The pulse swings between the mark colour and this share of the way to it, so a block a drop
    // would clear never looks as it does at rest, at any moment of the pulse.
    float previewPulseFloor = 0.4f;
    // Width of the frame on the top face of a pulsing block, as a share of the face.
    float previewFrameWidth = 0.1f;

    virtual TileType Type() const { return TileType::Regular; }
    // Keeps the body's hue and sets its alpha to 0.2 (the dragged shape and blocks above a preview).
    virtual void MakeTransparent();
    // Restores the resting colour.
    virtual void MakeOpaque();
    // Starts the endless pulse that marks a block a drop would clear: towards white and back (towards a
    // dark grey for blocks too light for white to show), with a frame on the block's top face.
    virtual void PlayPreviewAnim();
    virtual void StopPreviewAnim();
    virtual void TweenColor(engine::Color color);
    // The colour becomes the block's resting colour; ignored once the removal has begun.
    virtual void TweenColor(engine::Color color, float duration);
    // Records the cell that now holds the block.
    virtual void PlaceTile(BoardTile* parentTile);
    // Moves to `position` (local to the cell) after dropDownDelay, over dropDownDuration.
    virtual void DropDown(engine::Vec3 position);
    // Detaches the block, greys it, flies it away from the viewer and destroys it.
    virtual void PlayRemoveAnimation();

    // Makes `renderer` the block's body; its current colour becomes the resting colour.
    void BindRenderer(engine::RendererComponent* renderer);
    // The body's current colour.
    engine::Color Color() const { return bodyColor_; }
    // Sets the body colour at once, without touching the resting colour (tween target).
    void SetBodyColor(engine::Color color);
    engine::Color InitialColor() const { return initialColor_; }
    // The colour the pulse swings towards from `rest`: white, unless white is too close in lightness.
    static engine::Color PreviewMarkColor(engine::Color rest);
    bool IsPlayingPreviewAnim() const { return isPlayingPreviewAnim_; }
    bool IsRemoving() const { return isRemoving_; }
    BoardTile* ParentTile() const { return parentTile_; }

protected:
    // The animated parts of the block's look. Each replaces a running animation of the same kind.
    void AnimateColor(engine::Color target, float duration);
    void StartPulse();
    void StopPulse();
    void AnimateDrop(engine::Vec3 localPosition);
    // Greys the detached block, flies it away from the viewer and destroys it.
    void StartRemoval();

    engine::Color initialColor_ = engine::Color::White();
    engine::Color bodyColor_ = engine::Color::White();
    bool isRemoving_ = false;
    bool isPlayingPreviewAnim_ = false;
    // The cell holding the block (the block is its child while it stands there, so the cell outlives
    // every use of it; a block that leaves its cell is flying away and no longer asks for it).
    BoardTile* parentTile_ = nullptr;
    engine::TweenHandle colorTween_;
    engine::SequenceHandle previewAnim_;
    engine::TweenHandle dropTween_;
};

} // namespace tessara
