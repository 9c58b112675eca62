// Quarter turns of the board. The grid is remapped at once so that its axes stay aligned with the
// screen; the board's own rotation then animates about its local z axis to match.

#include "core/Board.h"
#include "core/BoardTile.h"
#include "core/ReducedMotion.h"
#include "core/model/QuarterTurn.h"
#include "engine/anim/Tween.h"

namespace tessara {

void Board::Rotate(TurnDirection dir) {
    if (isRotating_ || !canRotate_) return;
    const bool left = dir == TurnDirection::Left;
    currentRotation_ = (currentRotation_ + (left ? 3 : 1)) % 4;
    OnBoardRotated.Invoke(dir);
    ++numberOfTimesRotated_;
    ResetHighlightedTiles();
    isRotating_ = true;

    // The cells and the rules grid take the same remap; holes move along as empty slots.
    std::vector<BoardTile*> turned(tiles_.size(), nullptr);
    model::ForEachTurnedCell(dir, grid_.Size(), [&](GridCoord to, GridCoord from) {
        BoardTile* tile = tiles_[grid_.Index(from)];
        turned[grid_.Index(to)] = tile;
        if (!tile) return;
        tile->xPos = to.x;
        tile->yPos = to.y;
    });
    tiles_ = std::move(turned);
    grid_ = grid_.Turned(dir);

    // +90 degrees about the board's own z axis for Left (counter-clockwise on screen), -90 for Right.
    // Reduced motion: the board is turned at once instead of swinging round.
    rotateTween_ =
        engine::Tweens::LocalRotate(transform(), {0, 0, left ? 90.0f : -90.0f},
                                    ReducedMotion::MoveTime(rotateSpeed), engine::RotateMode::LocalAxisAdd)
            .OnComplete([this] { isRotating_ = false; });
}

} // namespace tessara
