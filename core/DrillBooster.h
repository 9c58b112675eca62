#pragma once
// The drill: dragged onto a cell with blocks, it bores through the whole stack. The removed blocks
// earn nothing themselves, but a special block among them goes off (a bomb explodes). Dropped on an
// empty cell or beside the board it slides back and keeps its use.

#include "core/BaseBooster.h"
#include "engine/anim/Sequence.h"
#include "engine/scene/Object.h"

namespace tessara {

class DrillBooster : public BaseBooster {
public:
    // The bit inside the model: lifted while dragged. A child of the booster's model, so it goes with it.
    engine::Transform* drillModel = nullptr;
    // One quarter turn of the spin while dragged, and while drilling, in seconds.
    float rotationDuration = 0.25f;
    float fastRotationDuration = 0.06f;
    // The plunge into the cell, in seconds.
    float dropDownDuration = 0.6f;
    // How far the bit is lifted towards the viewer while dragged (model units).
    float draggingOffsetUp = 0.5f;
    // Pause before the plunge, and the time the model takes to fly back to its slot, in seconds.
    float animationDelay = 0.5f;
    // How far the model rises towards the viewer before the plunge (cell units), and how long it takes.
    float animationHeight = 3;
    float animationStartupDuration = 0.1f;
    // Local depth (cell units, away from the viewer) that the plunge reaches.
    float animationFinalHeight = 20;

    BoosterType Type() const override { return BoosterType::Drill; }
    BoardTile* CheckForBoardTileHit() override;
    void StartDragging() override;
    void EndDragging() override;
    void PreviewEffectOnTile(BoardTile* tile) override;
    void HidePreview() override;
    void UseBoosterAt(BoardTile* tile, std::function<void()> activateCallback,
                      std::function<void()> completeCallback) override;
    void ActivateEffectAt(BoardTile* tile) override;
    void EndAnimation() override;

    BoardTile* CurrentTile() const { return currentTile.Get(); }

private:
    engine::Ref<BoardTile> currentTile;
    engine::SequenceHandle drillSequence_;
};

} // namespace tessara
