/*
 * Clips the bomb's rectangle to the board first, then walks what is left and collects the cells
 * that are not holes.
 */
#include "core/model/BombRange.h"

#include <algorithm>

namespace tessara::model {

std::vector<GridCoord> BombRange(const BoardGrid& grid, GridCoord centre, int rangeX, int rangeY) {
    std::vector<GridCoord> range;
    if (rangeX < 0 || rangeY < 0) return range;
    // Bounds in 64 bits: a centre and a reach from data may each be any int.
    const long long last = grid.Size() - 1;
    // On a board of size 8, centre x 1 with reach 2 gives 0 to 3. An empty board has last = -1, so
    // the loops do not run.
    const long long fromX = std::max(0LL, static_cast<long long>(centre.x) - rangeX);
    const long long toX = std::min(last, static_cast<long long>(centre.x) + rangeX);
    const long long fromY = std::max(0LL, static_cast<long long>(centre.y) - rangeY);
    const long long toY = std::min(last, static_cast<long long>(centre.y) + rangeY);
    for (long long x = fromX; x <= toX; ++x)
        for (long long y = fromY; y <= toY; ++y) {
            const GridCoord cell{static_cast<int>(x), static_cast<int>(y)};
            if (grid.Exists(cell)) range.push_back(cell);
        }
    return range;
}

} // namespace tessara::model
