/*
 * Finds full lines and removes blocks from them in two phases. FindClears measures rows and
 * columns on the same unchanged board and records the lowest stack height of each full line;
 * ApplyClear then takes bottom blocks out cell by cell and collects the special ones.
 */
#include "core/model/LineClear.h"

#include <numeric>

namespace tessara::model {

ClearTable FullLines(const BoardGrid& grid, Line kind, const std::set<int>& lines, const CoordSet* ignore) {
    ClearTable table;
    for (int line : lines) {
        if (line < 0 || line >= grid.Size()) continue;
        // Stays -1 when the line has only holes or ignored cells; such a line still counts as
        // full.
        int lowest = -1;
        bool full = true;
        for (int i = 0; i < grid.Size() && full; ++i) {
            const GridCoord cell = LineCell(kind, line, i);
            if (!grid.Exists(cell) || (ignore && ignore->count(cell))) continue;
            const int height = grid.Height(cell);
            if (height == 0)
                full = false;
            else if (lowest == -1 || height < lowest)
                lowest = height;
        }
        if (full) table[line] = lowest;
    }
    return table;
}

int ClearTables::Layers() const {
    // The -1 of a line without counted cells adds nothing instead of lowering the sum.
    auto add = [](int sum, const auto& entry) { return sum + std::max(entry.second, 0); };
    return std::accumulate(rows.begin(), rows.end(), 0, add) +
           std::accumulate(columns.begin(), columns.end(), 0, add);
}

ClearTables FindClears(const BoardGrid& grid, const std::set<int>& rows, const std::set<int>& columns) {
    return {FullLines(grid, Line::Row, rows), FullLines(grid, Line::Column, columns)};
}

ClearResult ApplyClear(BoardGrid& grid, const ClearTables& tables) {
    ClearResult result;
    result.countedCells = ForEachClearStep(grid, tables, [&](GridCoord cell) {
        const std::optional<BlockType> removed = grid.RemoveBottom(cell);
        if (removed && IsSpecial(*removed)) result.specials.push_back({cell, *removed});
    });
    return result;
}

} // namespace tessara::model
