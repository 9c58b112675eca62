#pragma once
// A grid of integers indexed (x, y). The tutorial describes its prepared boards with one of these,
// holding the stack height of every cell.

#include "core/data/ValueGrid.h"

namespace tessara {

class IntGrid : public ValueGrid<int> {
public:
    using ValueGrid<int>::ValueGrid;
    IntGrid() = default;
    IntGrid(const ValueGrid<int>& grid) : ValueGrid<int>(grid) {}

    IntGrid CreateNewFromExisting(int columns, int rows) const {
        return ValueGrid<int>::CreateNewFromExisting<IntGrid>(columns, rows);
    }
};

} // namespace tessara
