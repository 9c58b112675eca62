#pragma once
// Whether a shape may be dropped, and the drop itself, on the rules grid. A shape may only be dropped
// where every one of its base cells lands on an existing, empty cell; each of those cells then takes
// over the shape's whole stack for that cell.

#include "core/model/BoardGrid.h"
#include "core/model/GridCoord.h"

#include <set>
#include <vector>

namespace tessara::model {

// A shape as the rules see it: its base cells (offsets from the origin cell) and the stack dropped on
// each, bottom first, in the same order. A base cell without a stack entry drops one regular block.
struct Footprint {
    std::vector<GridCoord> cells;
    std::vector<BoardGrid::Stack> stacks;
    bool operator==(const Footprint&) const = default;
};

// Every offset lands on an existing, empty cell when the origin cell lies over `origin`.
bool CanPlace(const BoardGrid& grid, const std::vector<GridCoord>& offsets, GridCoord origin);
// The offsets fit at `origin` in at least one of their four quarter turns about the origin cell:
// (x, y), (y, -x), (-x, -y), (-y, x).
bool CanPlaceInAnyTurn(const BoardGrid& grid, const std::vector<GridCoord>& offsets, GridCoord origin);

// The rows (y values) and columns (x values) a drop touched.
struct TouchedLines {
    std::set<int> rows;
    std::set<int> columns;
    void Add(GridCoord cell) {
        rows.insert(cell.y);
        columns.insert(cell.x);
    }
};

// Gives every base cell its stack and reports the lines touched. It performs no check of its own
// (callers ask CanPlace first); a base cell off the board or over a hole is left out.
TouchedLines Place(BoardGrid& grid, const Footprint& shape, GridCoord origin);

} // namespace tessara::model
