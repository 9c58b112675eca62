#pragma once
// A grid of flags indexed (x, y). The board uses one as its shape mask: a false cell is a hole.

#include "core/data/ValueGrid.h"

namespace tessara {

class BoolGrid : public ValueGrid<bool> {
public:
    using ValueGrid<bool>::ValueGrid;
    BoolGrid() = default;
    BoolGrid(const ValueGrid<bool>& grid) : ValueGrid<bool>(grid) {}

    BoolGrid CreateNewFromExisting(int columns, int rows) const {
        return ValueGrid<bool>::CreateNewFromExisting<BoolGrid>(columns, rows);
    }
};

} // namespace tessara
