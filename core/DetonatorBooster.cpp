/*
 * Sets off the board's special blocks in one go, whichever cell the booster is dropped on.
 * Dragging highlights those blocks through the board, and a drop runs one sequence: the blast
 * first, then the model's exit, then EndAnimation. The cell is passed along but not read, so the
 * result depends on the board alone.
 */
#include "core/DetonatorBooster.h"

#include "core/Board.h"
#include "core/BoardTile.h"
#include "core/ReducedMotion.h"
#include "engine/anim/Tween.h"
#include "engine/scene/Transform.h"

namespace tessara {

bool DetonatorBooster::HasTarget() {
    Board* b = board.Get();
    return BaseBooster::HasTarget() && b && b->HasSpecialTiles();
}

void DetonatorBooster::StartDragging() {
    if (!CanActivate()) return;
    BaseBooster::StartDragging();
    StartSpin(90, rotationDuration);
}

void DetonatorBooster::PreviewEffectOnTile(BoardTile*) {
    Board* b = board.Get();
    if (!b) return;
    b->HighlightSpecialTiles();
    previewing_ = true;
}

// previewing_ lets repeated calls through only once per preview, so the board is not asked to
// remove a highlight this booster did not set.
void DetonatorBooster::HidePreview() {
    Board* b = board.Get();
    if (!b || !previewing_) return;
    b->HideSpecialTilesHighlight();
    previewing_ = false;
}

void DetonatorBooster::UseBoosterAt(BoardTile* tile, std::function<void()> activateCallback,
                                    std::function<void()> completeCallback) {
    // A refused drop returns before either callback, so the caller hears nothing from it.
    if (!CanActivate() || !graphicsParent) return;
    if (activateCallback) activateCallback();
    isActivating = true;
    UseBooster();
    MakeOpaque();
    RaiseStartAnimation();

    engine::Ref<DetonatorBooster> self(this);
    engine::Ref<BoardTile> target(tile);
    sequence_ = engine::Tweens::Sequence();
    sequence_.AppendCallback([self, target] {
        if (self) self->ActivateEffectAt(target.Get());
    });
    // Reduced motion: the model waits in place instead of shrinking away.
    if (ReducedMotion::On())
        sequence_.AppendInterval(animationDuration);
    else
        sequence_.Append(engine::Tweens::Scale(*graphicsParent, 0.0f, animationDuration));
    // completeCallback stands outside the check on self: the caller is told of the end even when
    // the booster has been destroyed meanwhile.
    sequence_.AppendCallback([self, completeCallback] {
        if (self) self->EndAnimation();
        if (completeCallback) completeCallback();
    });
}

void DetonatorBooster::ActivateEffectAt(BoardTile*) {
    if (Board* b = board.Get()) b->ClearAllSpecialTiles();
    RaiseActivateEffect();
}

void DetonatorBooster::EndAnimation() {
    ParentModelToBooster();
    isActivating = false;
    EndDragging();
    ReturnOrHide(animationDuration);
}

} // namespace tessara
