/*
 * Empties one cell's stack, first marking the cell under the dragged model and then animating the
 * model inside that cell. currentTile remembers the marked cell between preview calls. A drop sets
 * isActivating and starts a sequence that calls ActivateEffectAt and finally EndAnimation, which
 * takes the model back and clears the flag.
 */
#include "core/DrillBooster.h"

#include "core/BoardTile.h"
#include "core/ReducedMotion.h"
#include "core/SpecialTile.h"
#include "core/TileContent.h"
#include "engine/anim/Tween.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/Transform.h"

namespace tessara {

BoardTile* DrillBooster::CheckForBoardTileHit() {
    return TileAlongDepth(engine::Physics2D::AllLayers, true);
}

void DrillBooster::StartDragging() {
    if (!CanActivate()) return;
    BaseBooster::StartDragging();
    if (drillModel) drillModel->SetLocalPosition({0, 0, -draggingOffsetUp});
    StartSpin(90, rotationDuration);
}

void DrillBooster::EndDragging() {
    // The model belongs to the cell while the animation runs, so ending the drag must wait until
    // EndAnimation has cleared the flag.
    if (isActivating) return;
    BaseBooster::EndDragging();
    if (drillModel) drillModel->SetLocalPosition(engine::Vec3::Zero());
    currentTile.Reset();
}

void DrillBooster::PreviewEffectOnTile(BoardTile* tile) {
    // The same cell again keeps its marking; a new cell first has the old one cleared, so one cell
    // at most is marked.
    if (!tile || tile == currentTile.Get()) return;
    HidePreview();
    currentTile = tile;
    tile->ShowPreviewLine(tile->StackSize());
    if (tile->IsVacant())
        tile->NegativeHighlight();
    else
        tile->Highlight();
}

void DrillBooster::HidePreview() {
    BoardTile* tile = currentTile.Get();
    if (!tile) return;
    tile->ClearPreviewLine();
    tile->ResetColor();
    currentTile.Reset();
}

void DrillBooster::UseBoosterAt(BoardTile* tile, std::function<void()> activateCallback,
                                std::function<void()> completeCallback) {
    if (!CanActivate() || !tile || tile->IsVacant() || !graphicsParent) return;
    if (activateCallback) activateCallback();
    isActivating = true;
    UseBooster();
    RaiseStartAnimation();
    MakeOpaque();

    // The model bores from right above the cell: it becomes part of the cell for the animation.
    engine::Transform& model = *graphicsParent;
    // Under the cell, local offsets count from its origin: with the defaults the model rises to z
    // -3 and plunges to z 20.
    model.SetParent(&tile->transform(), false);
    model.SetLocalPosition(engine::Vec3::Zero());
    // The drag spin must stop before the angles are zeroed, or it would go on turning the model.
    // The new spin runs the other way, a full turn taking 4 x 0.06 = 0.24 s instead of 1 s.
    rotatingAnimation.Kill();
    model.SetLocalEulerAngles(engine::Vec3::Zero());
    StartSpin(-90, fastRotationDuration);

    engine::Ref<DrillBooster> self(this);
    engine::Ref<BoardTile> target(tile);
    drillSequence_ = engine::Tweens::Sequence();
    drillSequence_
        .Append(engine::Tweens::LocalMove(model, {0, 0, -animationHeight},
                                          ReducedMotion::MoveTime(animationStartupDuration)))
        .AppendInterval(animationDelay)
        .Append(
            engine::Tweens::LocalMoveZ(model, animationFinalHeight, ReducedMotion::MoveTime(dropDownDuration))
                .SetEase(engine::Ease::InQuart))
        .InsertCallback(dropDownDuration,
                        [self, target] {
                            if (self && target) self->ActivateEffectAt(target.Get());
                        })
        .AppendCallback([self, completeCallback] {
            if (self) self->EndAnimation();
            if (completeCallback) completeCallback();
        });
}

void DrillBooster::ActivateEffectAt(BoardTile* tile) {
    if (tile) {
        // The colours are counted while the stack is still whole: four blocks give four entries.
        tile->ChangeColor(
            std::vector<engine::Color>(static_cast<std::size_t>(tile->StackSize()), InactiveColor));
        std::vector<TileContent*> removed = tile->RemoveAllContent();
        // The whole stack has left the cell before the first special block goes off.
        for (TileContent* block : removed) {
            block->PlayRemoveAnimation();
            if (auto* special = dynamic_cast<SpecialTile*>(block)) special->ActivateEffect();
        }
    }
    RaiseActivateEffect();
}

void DrillBooster::EndAnimation() {
    ParentModelToBooster();
    rotatingAnimation.Kill();
    // Cleared before EndDragging, which would otherwise return at once and leave drillModel
    // lifted.
    isActivating = false;
    EndDragging();
    ReturnOrHide(animationDelay);
}

} // namespace tessara
