#pragma once
// The line-clear rule. After a drop the rows and columns it touched are looked at: a line is full when
// every existing cell of it holds at least one block (holes do not count), and a full line loses as
// many bottom layers as its lowest stack is tall; the blocks above drop down. Rows are cleared first,
// then columns, both measured before anything is removed, so a cell where a full row and a full
// column cross loses the row's layers and then the column's, and is counted once per line and layer
// even when it has run out of blocks.
//
// The board scene walks the same removal steps on its cells (ForEachClearStep) that ApplyClear walks
// on the grid, so the order of removals exists once.

#include "core/model/BoardGrid.h"
#include "core/model/GridCoord.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_set>
#include <vector>

namespace tessara::model {

enum class Line { Row, Column };

// Line index (a y for rows, an x for columns) -> layers that line loses. Full lines only.
using ClearTable = std::map<int, int>;
using CoordSet = std::unordered_set<GridCoord>;

// The full lines among `lines`, each with its lowest stack. Cells in `ignore` are left out of the
// test (the drag preview ignores the empty cells a shape would fill); a line whose existing cells are
// all ignored keeps -1. Lines off the board are left out.
ClearTable FullLines(const BoardGrid& grid, Line kind, const std::set<int>& lines,
                     const CoordSet* ignore = nullptr);

// The rows and columns a move clears, both measured on the board as it stands.
struct ClearTables {
    ClearTable rows;
    ClearTable columns;
    bool Empty() const { return rows.empty() && columns.empty(); }
    // Line layers of the move: a full line of lowest stack 2 counts 2.
    int Layers() const;
};
ClearTables FindClears(const BoardGrid& grid, const std::set<int>& rows, const std::set<int>& columns);

// The cell of a line at position `i` along it.
constexpr GridCoord LineCell(Line kind, int line, int i) {
    return kind == Line::Row ? GridCoord{i, line} : GridCoord{line, i};
}

// Walks the removals of one line: `layers` passes, each calling takeBottom(cell) for every existing
// cell of the line in ascending order. Returns the cells counted: every existing cell once per pass.
template <class Fn>
int ForEachLineStep(const BoardGrid& grid, Line kind, int line, int layers, Fn&& takeBottom) {
    int counted = 0;
    for (int layer = 0; layer < layers; ++layer)
        for (int i = 0; i < grid.Size(); ++i) {
            const GridCoord cell = LineCell(kind, line, i);
            if (!grid.Exists(cell)) continue;
            takeBottom(cell);
            ++counted;
        }
    return counted;
}

// Every removal of a move, rows first, then columns; `takeBottom` may change stacks (never holes).
template <class Fn>
int ForEachClearStep(const BoardGrid& grid, const ClearTables& tables, Fn&& takeBottom) {
    int counted = 0;
    for (const auto& [y, layers] : tables.rows)
        counted += ForEachLineStep(grid, Line::Row, y, layers, takeBottom);
    for (const auto& [x, layers] : tables.columns)
        counted += ForEachLineStep(grid, Line::Column, x, layers, takeBottom);
    return counted;
}

// A special block a clear took out, with the cell it stood on.
struct RemovedBlock {
    GridCoord cell;
    BlockType type = BlockType::Regular;
    bool operator==(const RemovedBlock&) const = default;
};

struct ClearResult {
    // Cells counted by the clear (the board's numberOfClearedLineTiles).
    int countedCells = 0;
    // Special blocks taken out, in removal order; their effects are not applied here.
    std::vector<RemovedBlock> specials;
};

// Clears the lines of `tables` from the grid.
ClearResult ApplyClear(BoardGrid& grid, const ClearTables& tables);

} // namespace tessara::model
