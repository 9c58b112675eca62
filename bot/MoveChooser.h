#pragma once
// The autoplay bot's greedy choice of the next move. It works on a plain copy of the board (one stack
// height per cell) and on the footprints of the offered shapes, so it is pure logic: it tries every
// offered shape at every cell, on the board as it is and after each quarter turn, simulates the drop
// and the line clearing, and keeps the move that clears the most line layers, then leaves the fewest
// isolated holes, then needs the fewest turns. Special blocks are not simulated (a bomb's blast is a
// bonus the choice does not count on).

#include "core/model/GridCoord.h"
#include "core/model/TurnDirection.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessara {

// One stack height per cell of a square board, indexed (x, y); Hole marks a cell the board lacks.
class GridSnapshot {
public:
    static constexpr int Hole = -1;

    GridSnapshot() = default;
    explicit GridSnapshot(int size, int fill = 0);
    // From text rows, top row first: '#' a hole, '.' an empty cell, '1'..'9' a stack of that height.
    // Rows of unequal length or other characters give an empty snapshot and the reason in `error`.
    static GridSnapshot FromRows(const std::vector<std::string_view>& rows, std::string* error = nullptr);

    int Size() const { return size_; }
    bool IsInside(GridCoord c) const { return c.x >= 0 && c.y >= 0 && c.x < size_ && c.y < size_; }
    int At(GridCoord c) const { return heights_[Index(c)]; }
    void Set(GridCoord c, int height) { heights_[Index(c)] = height; }
    bool IsHole(GridCoord c) const { return At(c) == Hole; }
    bool IsVacant(GridCoord c) const { return At(c) == 0; }

    // The board after one quarter turn, remapped the way the board remaps its cells: for Left
    // new(x, y) = old(Size-1-y, x), for Right new(x, y) = old(y, Size-1-x).
    GridSnapshot Turned(TurnDirection dir) const;

    bool operator==(const GridSnapshot&) const = default;

private:
    std::size_t Index(GridCoord c) const { return static_cast<std::size_t>(c.y * size_ + c.x); }

    int size_ = 0;
    std::vector<int> heights_;
};

// An offered shape as the choice sees it: its base cells (offsets from the origin cell) and the
// height of the stack on each, in the same order.
struct ShapeFootprint {
    std::vector<GridCoord> cells;
    std::vector<int> heights;
};

struct ChosenMove {
    // Index of the shape in the offered list.
    int shapeIndex = 0;
    // Quarter turns of the board before the drop: 0 none, 1 one Left turn, -1 one Right turn, 2 two Left
    // turns.
    int turns = 0;
    // The cell under the shape's origin cell, in grid coordinates after the turns.
    GridCoord cell;
    // Line layers the drop clears (a full line of lowest stack 2 counts 2) and the isolated holes left.
    int layersCleared = 0;
    int isolatedHoles = 0;

    // The turn to make first, none when the shape can be dropped as the board stands.
    std::optional<TurnDirection> FirstTurn() const;
};

class MoveChooser {
public:
    // Whether moves after a quarter turn of the board are considered.
    bool allowTurns = true;

    // The best move, or none when no shape fits anywhere (in any considered orientation). Ties keep the
    // first candidate in the order: turns (0, 1, -1, 2), shape index, origin x, origin y.
    std::optional<ChosenMove> Choose(const GridSnapshot& grid,
                                     const std::vector<ShapeFootprint>& shapes) const;

    // Every base cell lands on an existing, empty cell.
    static bool Fits(const GridSnapshot& grid, const ShapeFootprint& shape, GridCoord origin);
    // The board after dropping the shape (which must fit) and clearing the full rows and columns it
    // touched: each full line loses as many bottom layers as its lowest stack, rows before columns, both
    // measured before anything is removed. `layersCleared` receives the sum of those layer counts.
    static GridSnapshot Drop(const GridSnapshot& grid, const ShapeFootprint& shape, GridCoord origin,
                             int* layersCleared = nullptr);
    // Empty existing cells whose four neighbours are all blocked (a block, a hole or the board's edge):
    // no shape of more than one cell can use them.
    static int CountIsolatedHoles(const GridSnapshot& grid);
};

} // namespace tessara
