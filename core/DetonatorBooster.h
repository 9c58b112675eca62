#pragma once
// The detonator: dragged onto any cell while the board holds special blocks, it sets every one of
// them off at once (every bomb explodes). Without special blocks on the board it is greyed.

#include "core/BaseBooster.h"
#include "engine/anim/Sequence.h"

namespace tessara {

class DetonatorBooster : public BaseBooster {
public:
    // The model shrinks to nothing in this time after the blast, in seconds.
    float animationDuration = 0.5f;
    // One quarter turn of the spin while dragged, in seconds.
    float rotationDuration = 0.25f;

    BoosterType Type() const override { return BoosterType::Detonator; }
    bool HasTarget() override;
    void StartDragging() override;
    void PreviewEffectOnTile(BoardTile* tile) override;
    void HidePreview() override;
    void UseBoosterAt(BoardTile* tile, std::function<void()> activateCallback,
                      std::function<void()> completeCallback) override;
    void ActivateEffectAt(BoardTile* tile) override;
    void EndAnimation() override;

private:
    bool previewing_ = false;
    engine::SequenceHandle sequence_;
};

} // namespace tessara
