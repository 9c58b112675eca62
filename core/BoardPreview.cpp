// The drag preview: while the tray hovers a shape over a cell, the cells under its base light up
// (negatively when it does not fit) and, when it fits, the layers that the drop would clear pulse.

#include "core/Board.h"
#include "core/BoardTile.h"
#include "core/Shape.h"

#include <algorithm>

namespace tessara {

namespace {
void KeepMinimum(std::map<int, int>& heights, int line, int height) {
    auto [it, inserted] = heights.try_emplace(line, height);
    if (!inserted) it->second = std::min(it->second, height);
}
} // namespace

void Board::OnShapeHighlighted(Shape* shape, BoardTile* tile) {
    if (!shape || !tile || isRotating_) return;
    if (highlightedShape_ == shape && highlightedTile_ == tile) return;
    ResetHighlightedTiles();

    const GridCoord start{tile->xPos, tile->yPos};
    const bool fits = CanPlaceShapeAt(*shape, start);
    std::map<int, int> rowHeights;
    std::map<int, int> columnHeights;
    for (GridCoord offset : shape->Coordinates()) {
        const std::optional<GridCoord> cell = grid_.CellAt(start, offset);
        if (BoardTile* target = TileAt(cell)) fits ? target->Highlight() : target->NegativeHighlight();
        // A base cell off the board belongs to no line that could be previewed.
        if (!cell) continue;
        const int height = shape->ShapeData() ? shape->ShapeData()->GetHeightAt(offset) : 1;
        KeepMinimum(rowHeights, cell->y, height);
        KeepMinimum(columnHeights, cell->x, height);
    }
    if (fits) ShowLinePreview(*shape, start, rowHeights, columnHeights);

    highlightedTile_ = tile;
    highlightedShape_ = shape;
    highlightedOffsets_ = shape->Coordinates();
}

void Board::ShowLinePreview(const Shape& shape, GridCoord start, const std::map<int, int>& rowHeights,
                            const std::map<int, int>& columnHeights) {
    std::set<int> rows;
    std::set<int> columns;
    CoordSet ignore;
    for (GridCoord offset : shape.Coordinates()) {
        // The shape fits, so every base cell lies on the board.
        const std::optional<GridCoord> cell = grid_.CellAt(start, offset);
        if (!cell) continue;
        rows.insert(cell->y);
        columns.insert(cell->x);
        // These cells are empty now and would hold the shape's stacks.
        ignore.insert(*cell);
    }
    const ClearTable rowTable = CreateClearRowDict(rows, &ignore);
    const ClearTable columnTable = CreateClearColumnDict(columns, &ignore);

    // Columns first, then rows, so that where a row and a column cross the row's preview wins.
    for (auto [x, value] : columnTable) {
        const int height = std::min(value, columnHeights.at(x));
        for (int y = 0; y < Size; ++y) {
            previewedLines_.push_back({x, y});
            if (BoardTile* tile = GetTileAt(x, y)) tile->ShowPreviewLine(height);
        }
    }
    for (auto [y, value] : rowTable) {
        const int height = std::min(value, rowHeights.at(y));
        for (int x = 0; x < Size; ++x) {
            previewedLines_.push_back({x, y});
            if (BoardTile* tile = GetTileAt(x, y)) tile->ShowPreviewLine(height);
        }
    }
}

void Board::ResetHighlightedTiles() {
    if (BoardTile* tile = highlightedTile_.Get()) {
        for (GridCoord offset : highlightedOffsets_)
            if (BoardTile* target = TileAt(grid_.CellAt({tile->xPos, tile->yPos}, offset)))
                target->ResetColor();
    }
    for (GridCoord cell : previewedLines_)
        if (BoardTile* target = GetTileAt(cell.x, cell.y)) target->ClearPreviewLine();
    previewedLines_.clear();
    highlightedTile_.Reset();
    highlightedShape_.Reset();
    highlightedOffsets_.clear();
}

} // namespace tessara
