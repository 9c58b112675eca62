// The animated look of a block: colour changes, the preview pulse, the drop and the removal flight.
// Every tween has the block as its target, so it ends by itself when the block is destroyed.

#include "core/TileContent.h"

#include "core/ReducedMotion.h"

#include "engine/anim/Tween.h"
#include "engine/scene/GameObject.h"

#include <algorithm>

namespace tessara {

namespace {
engine::TweenHandle BodyColorTween(TileContent& block, engine::Color target, float duration) {
    TileContent* self = &block;
    return engine::Tweens::Color([self] { return self->Color(); },
                                 [self](engine::Color c) { self->SetBodyColor(c); }, target, duration)
        .SetTarget(self);
}
} // namespace

void TileContent::AnimateColor(engine::Color target, float duration) {
    colorTween_.Kill();
    // A zero duration (rebuilding a saved board) colours the block at once, not one frame later.
    if (duration <= 0) {
        SetBodyColor(target);
        return;
    }
    colorTween_ = BodyColorTween(*this, target, duration);
}

void TileContent::StartPulse() {
    previewAnim_ = engine::Tweens::Sequence();
    previewAnim_.Append(BodyColorTween(*this, engine::Color::White(), previewAnimTime))
        .Append(BodyColorTween(*this, initialColor_, previewAnimTime))
        .SetLoops(-1)
        .SetTarget(this);
}

void TileContent::StopPulse() {
    previewAnim_.Kill();
}

void TileContent::AnimateDrop(engine::Vec3 localPosition) {
    dropTween_.Kill();
    dropTween_ =
        engine::Tweens::LocalMove(transform(), localPosition, ReducedMotion::MoveTime(dropDownDuration))
            .SetDelay(dropDownDelay);
}

void TileContent::StartRemoval() {
    // The block has left its cell: a pending drop would move it in the wrong space, and any earlier
    // colour change gives way to the greying.
    dropTween_.Kill();
    colorTween_.Kill();
    // Away from the viewer along the block's own forward axis, opposite to the stacking direction.
    const engine::Vec3 end = transform().position() + transform().forward() * removePosition;
    engine::SequenceHandle flight = engine::Tweens::Sequence();
    if (ReducedMotion::On()) {
        // No flight: the block greys and fades out where it is, gone when a flying one would be.
        engine::Color gone = engine::Color::Grey();
        gone.a = 0;
        flight.AppendInterval(dropDownDelay)
            .Append(BodyColorTween(*this, gone, std::max(dropDownDelay, removeDuration)))
            .AppendCallback([this] { engine::GameObject::Destroy(&gameObject()); })
            .SetTarget(this);
        return;
    }
    flight.AppendInterval(dropDownDelay)
        .Append(BodyColorTween(*this, engine::Color::Grey(), dropDownDelay))
        .Join(engine::Tweens::Move(transform(), end, removeDuration).SetEase(engine::Ease::InSine))
        .AppendCallback([this] { engine::GameObject::Destroy(&gameObject()); })
        .SetTarget(this);
}

} // namespace tessara
