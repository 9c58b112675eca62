#pragma once
// The bomb: a special block that, when cleared by a line or set off by the detonator, wipes out every
// block in the cells around it (its range), sets off other bombs caught there and reports the count.

#include "core/SpecialTile.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"

#include <vector>

namespace engine {
class GameObject;
} // namespace engine

namespace tessara {

class Board;

class BombTile : public SpecialTile {
public:
    // Reach in cells to each side along x and y.
    int bombRangeX = 1;
    int bombRangeY = 1;
    // The two blast pictures, hidden until the bomb goes off (set by the bomb template). Children of the
    // bomb until the blast, which destroys them together with the bomb.
    engine::GameObject* animSprite1 = nullptr;
    engine::GameObject* animSprite2 = nullptr;
    // Flash-to-white time before the blast, in seconds.
    float animationStartDelay = 0.1f;
    // Start of the second blast picture and of the bomb's own growth, in seconds.
    float animSprite2Delay = 0.2f;
    // Duration of the blast growth and fade, in seconds.
    float bombAnimDuration = 1.0f;
    // Final blast picture scale per covered cell (both pictures).
    float animSprite1FinalRatio = 1.5f;
    // Final scale of the bomb per covered cell, and its final z-scale factor.
    float transformFinalRatio = 1.0f;
    float transformFinalHeight = 2.0f;
    // Time between the wipe-out and the fly-away of the wiped blocks, in seconds.
    float delayToApplyEffect = 0.8f;

    // The blast begins (the bomb sound listens).
    engine::Event<> OnAnimationStart;

    TileType Type() const override { return TileType::Bomb; }
    void PlaceTile(BoardTile* parentTile) override;
    using TileContent::TweenColor;
    // A bomb keeps its own colours: layer colouring and every greying leave it unchanged.
    void TweenColor(engine::Color, float) override {}
    void PlayPreviewAnim() override;
    void StopPreviewAnim() override;
    void PlayRemoveAnimation() override;
    void ActivateEffect() override;

    // The cells in range, x-major from the lowest x, computed when the bomb is placed.
    const std::vector<BoardTile*>& BoardTilesRange() const { return boardTilesRange_; }
    std::vector<BoardTile*> GetTilesToClear() const;
    bool IsActivating() const { return isActivating_; }
    Board* GetBoard() const { return board_.Get(); }

    // Takes the two blast pictures and hides them until the bomb goes off.
    void SetBlastPictures(engine::GameObject* first, engine::GameObject* second);

private:
    // The flash, the two growing blast pictures and the bomb's own growth and fade; destroys the bomb
    // and the pictures at the end.
    void StartBlastAnimation();

    engine::Ref<Board> board_;
    // Cells of board_, read only while the bomb stands on one of them (preview, blast), when the board
    // and its cells are alive.
    std::vector<BoardTile*> boardTilesRange_;
    bool isActivating_ = false;
};

} // namespace tessara
