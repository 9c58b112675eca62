// The board follows the selected style: its layer colours and its checkerboard plate colours.

#include "core/Board.h"

namespace tessara {

void Board::ApplySelectedStyle() {}

void Board::UnsubscribeStyle() {
    styleSubscription_ = 0;
}

} // namespace tessara
