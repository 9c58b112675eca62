#include "core/BombTile.h"

#include "core/Board.h"
#include "core/BoardTile.h"
#include "core/ReducedMotion.h"
#include "core/model/BombRange.h"
#include "engine/anim/Tween.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"

namespace tessara {

void BombTile::SetBlastPictures(engine::GameObject* first, engine::GameObject* second) {
    animSprite1 = first;
    animSprite2 = second;
    if (first) first->SetActive(false);
    if (second) second->SetActive(false);
}

void BombTile::PlaceTile(BoardTile* parentTile) {
    TileContent::PlaceTile(parentTile);
    board_ = nullptr;
    if (parentTile)
        if (engine::Transform* boardTransform = parentTile->transform().parent())
            board_ = boardTransform->gameObject().GetComponent<Board>();
    boardTilesRange_ = GetTilesToClear();
}

std::vector<BoardTile*> BombTile::GetTilesToClear() const {
    std::vector<BoardTile*> range;
    if (!board_ || !parentTile_) return range;
    for (GridCoord cell :
         model::BombRange(board_->Grid(), {parentTile_->xPos, parentTile_->yPos}, bombRangeX, bombRangeY))
        if (BoardTile* tile = board_->GetTileAt(cell.x, cell.y)) range.push_back(tile);
    return range;
}

void BombTile::PlayPreviewAnim() {
    if (isPlayingPreviewAnim_) return;
    // The flag goes up first: the bomb's own cell is in range and asks the bomb to pulse again.
    TileContent::PlayPreviewAnim();
    for (BoardTile* tile : boardTilesRange_)
        tile->ShowPreviewLine(tile->StackSize());
}

void BombTile::StopPreviewAnim() {
    if (!isPlayingPreviewAnim_) return;
    TileContent::StopPreviewAnim();
    for (BoardTile* tile : boardTilesRange_)
        tile->ClearPreviewLine();
}

namespace {
std::vector<engine::Ref<TileContent>> Handles(const std::vector<TileContent*>& blocks) {
    return {blocks.begin(), blocks.end()};
}
} // namespace

void BombTile::ActivateEffect() {
    if (isActivating_) return;
    isActivating_ = true;
    // All of this runs inside ActivateEffect, so a bomb set off by a line is counted in the same
    // move's report.
    std::vector<TileContent*> removed;
    for (BoardTile* tile : boardTilesRange_) {
        tile->ChangeColor(
            std::vector<engine::Color>(static_cast<std::size_t>(tile->StackSize()), engine::Color::Grey()));
        std::vector<TileContent*> blocks = tile->RemoveAllContent();
        removed.insert(removed.end(), blocks.begin(), blocks.end());
    }
    const std::vector<engine::Ref<TileContent>> handles = Handles(removed);
    for (TileContent* block : removed)
        if (auto* special = dynamic_cast<SpecialTile*>(block)) {
            special->PlayRemoveAnimation();
            special->ActivateEffect();
        }
    RaiseTilesCleared(static_cast<int>(removed.size()));

    // A timer, not a routine of the bomb: routines stop when their object is hidden, and the wiped
    // blocks - already gone from the logic - would then stay on their cells for good.
    engine::Ref<BombTile> self(this);
    engine::Tweens::DelayedCall(delayToApplyEffect, [self, handles] {
        for (const engine::Ref<TileContent>& block : handles)
            if (block) block->PlayRemoveAnimation();
        if (BombTile* bomb = self.Get()) bomb->isActivating_ = false;
    });
}

void BombTile::PlayRemoveAnimation() {
    if (isRemoving_) return;
    isRemoving_ = true;
    StopPreviewAnim();
    // 5 world units towards the viewer (against the world's forward axis, along which the camera
    // looks), so the blast shows above the other blocks without shifting on screen.
    transform().SetPosition(transform().position() - engine::Vec3::Forward() * 5.0f);
    for (engine::GameObject* picture : {animSprite1, animSprite2}) {
        if (!picture) continue;
        picture->SetActive(true);
        picture->transform().SetParent(nullptr, true);
    }
    StartBlastAnimation();
}

} // namespace tessara

namespace tessara {

namespace {
// A picture's material, if it has one.
engine::SpriteRenderer* Picture(engine::GameObject* object) {
    return object ? object->GetComponent<engine::SpriteRenderer>() : nullptr;
}
} // namespace

void BombTile::StartBlastAnimation() {
    // How many cells the blast covers along x and y.
    const float cellsX = static_cast<float>(2 * bombRangeX + 1);
    const float cellsY = static_cast<float>(2 * bombRangeY + 1);
    const engine::Color transparentWhite{1, 1, 1, 0};
    BombTile* self = this;
    auto bodyColor = [self](engine::Color target, float duration) {
        return engine::Tweens::Color([self] { return self->Color(); },
                                     [self](engine::Color c) { self->SetBodyColor(c); }, target, duration);
    };

    engine::SequenceHandle blast = engine::Tweens::Sequence();
    blast.Append(bodyColor(engine::Color::White(), animationStartDelay));
    blast.InsertCallback(animationStartDelay, [self] { self->OnAnimationStart.Invoke(); });
    const std::pair<engine::GameObject*, float> pictures[] = {{animSprite1, animationStartDelay},
                                                              {animSprite2, animSprite2Delay}};
    for (auto [picture, start] : pictures) {
        if (!picture) continue;
        const engine::Vec3 scale = picture->transform().localScale();
        const engine::Vec3 grown{scale.x * animSprite1FinalRatio * cellsX,
                                 scale.y * animSprite1FinalRatio * cellsY, scale.z};
        // Reduced motion: the blast fades in place instead of swelling.
        if (!ReducedMotion::On())
            blast.Insert(start, engine::Tweens::Scale(picture->transform(), grown, bombAnimDuration)
                                    .SetEase(engine::Ease::InSine));
        if (engine::SpriteRenderer* sprite = Picture(picture))
            blast.Insert(animSprite2Delay,
                         engine::Tweens::Color(*sprite, transparentWhite, bombAnimDuration));
    }
    const engine::Vec3 scale = transform().localScale();
    const engine::Vec3 grown{scale.x * transformFinalRatio * cellsX, scale.y * transformFinalRatio * cellsY,
                             scale.z * transformFinalHeight};
    if (!ReducedMotion::On())
        blast.Insert(
            animSprite2Delay,
            engine::Tweens::Scale(transform(), grown, bombAnimDuration).SetEase(engine::Ease::InSine));
    blast.Insert(animSprite2Delay, bodyColor(transparentWhite, bombAnimDuration));

    engine::Ref<engine::GameObject> first(animSprite1);
    engine::Ref<engine::GameObject> second(animSprite2);
    blast.AppendCallback([self, first, second] {
        if (first) engine::GameObject::Destroy(first.Get());
        if (second) engine::GameObject::Destroy(second.Get());
        engine::GameObject::Destroy(&self->gameObject());
    });
    blast.SetTarget(this);
}

} // namespace tessara
