#pragma once
// The cells a bomb reaches: its own cell and `rangeX` cells to each side along x, `rangeY` along y,
// clipped to the board, holes left out.

#include "core/model/BoardGrid.h"
#include "core/model/GridCoord.h"

#include <vector>

namespace tessara::model {

// The cells in range of a bomb standing on `centre`, x-major from the lowest x. A negative reach
// covers nothing; a reach of any size is clipped to the board without overflow.
std::vector<GridCoord> BombRange(const BoardGrid& grid, GridCoord centre, int rangeX, int rangeY);

} // namespace tessara::model
