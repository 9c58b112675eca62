/*
 * Tests offsets against the grid and writes a shape's stacks into it. Both tests share one loop
 * that stops at the first offset without a vacant cell; the any-turn test runs it for 0 to 3 Left
 * turns. The drop does not test for vacancy, so it replaces whatever stack a cell holds.
 */
#include "core/model/Placement.h"

#include "core/model/QuarterTurn.h"

namespace tessara::model {

namespace {

// `offset` after `turns` Left quarter turns about the origin cell.
GridCoord Turned(GridCoord offset, int turns) {
    // Each pass maps (x, y) to (y, -x): (2, 1) becomes (1, -2) after one turn and (-2, -1) after
    // two.
    for (int i = 0; i < turns; ++i)
        offset = TurnOffset(TurnDirection::Left, offset);
    return offset;
}

bool FitsTurned(const BoardGrid& grid, const std::vector<GridCoord>& offsets, GridCoord origin, int turns) {
    // An empty offset list passes, since no offset can fail.
    for (GridCoord offset : offsets) {
        const std::optional<GridCoord> cell = grid.CellAt(origin, Turned(offset, turns));
        if (!cell || !grid.IsVacant(*cell)) return false;
    }
    return true;
}

} // namespace

bool CanPlace(const BoardGrid& grid, const std::vector<GridCoord>& offsets, GridCoord origin) {
    return FitsTurned(grid, offsets, origin, 0);
}

bool CanPlaceInAnyTurn(const BoardGrid& grid, const std::vector<GridCoord>& offsets, GridCoord origin) {
    for (int turns = 0; turns < 4; ++turns)
        if (FitsTurned(grid, offsets, origin, turns)) return true;
    return false;
}

TouchedLines Place(BoardGrid& grid, const Footprint& shape, GridCoord origin) {
    TouchedLines lines;
    for (std::size_t i = 0; i < shape.cells.size(); ++i) {
        const std::optional<GridCoord> cell = grid.CellAt(origin, shape.cells[i]);
        if (!cell || !grid.Exists(*cell)) continue;
        // Recorded only for cells that exist, so a skipped cell adds no line to look at for
        // clearing.
        lines.Add(*cell);
        grid.SetStack(*cell,
                      i < shape.stacks.size() ? shape.stacks[i] : BoardGrid::Stack{BlockType::Regular});
    }
    return lines;
}

} // namespace tessara::model
