// Quarter turns of the board. The grid is remapped at once so that its axes stay aligned with the
// screen; the board's own rotation then animates about its local z axis to match.

#include "core/Board.h"
#include "core/BoardTile.h"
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

    // Left: new[x, y] = old[Size-1-y, x]; Right: new[x, y] = old[y, Size-1-x]. Holes move along.
    std::vector<BoardTile*> turned(tiles_.size(), nullptr);
    for (int x = 0; x < Size; ++x)
        for (int y = 0; y < Size; ++y) {
            BoardTile* tile = left ? tiles_[Slot(Size - 1 - y, x)] : tiles_[Slot(y, Size - 1 - x)];
            turned[Slot(x, y)] = tile;
            if (!tile) continue;
            tile->xPos = x;
            tile->yPos = y;
        }
    tiles_ = std::move(turned);

    // +90 degrees about the board's own z axis for Left (counter-clockwise on screen), -90 for Right.
    rotateTween_ = engine::Tweens::LocalRotate(transform(), {0, 0, left ? 90.0f : -90.0f}, rotateSpeed,
                                               engine::RotateMode::LocalAxisAdd)
                       .OnComplete([this] { isRotating_ = false; });
}

} // namespace tessara
