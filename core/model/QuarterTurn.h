#pragma once
// The one rule of a quarter turn. Everything that turns - the board's cells, the rules grid, the
// stored boards of the saved game and the bot's look-ahead - remaps through these functions.
//
// A turn keeps the grid axes aligned with the screen. About the board centre a Left turn takes
// (u, v) to (v, -u) and a Right turn takes (u, v) to (-v, u); a shape's offsets from its origin cell
// turn the same way. On a Size x Size board that moves cell (a, b) to (b, Size-1-a) on a Left turn and
// to (Size-1-b, a) on a Right turn, so new(x, y) = old(Size-1-y, x) for Left and old(y, Size-1-x) for
// Right.

#include "core/model/GridCoord.h"
#include "core/model/TurnDirection.h"

namespace tessara::model {

constexpr TurnDirection Opposite(TurnDirection dir) {
    return dir == TurnDirection::Left ? TurnDirection::Right : TurnDirection::Left;
}

// Negation that wraps instead of overflowing: offsets come from data, and the most negative int then
// stays itself (far off any board) rather than being undefined.
constexpr int WrappingNegate(int value) {
    return static_cast<int>(0u - static_cast<unsigned>(value));
}

// A shape offset turned with the board: Left (u, v) -> (v, -u), Right (u, v) -> (-v, u).
constexpr GridCoord TurnOffset(TurnDirection dir, GridCoord offset) {
    return dir == TurnDirection::Left ? GridCoord{offset.y, WrappingNegate(offset.x)}
                                      : GridCoord{WrappingNegate(offset.y), offset.x};
}

// Where one turn takes cell `cell` of a size x size board (the cell lies on the board): the offset
// turn about the top-left corner, shifted back onto the board.
constexpr GridCoord TurnCell(TurnDirection dir, int size, GridCoord cell) {
    const int last = size - 1;
    return TurnOffset(dir, cell) + (dir == TurnDirection::Left ? GridCoord{0, last} : GridCoord{last, 0});
}

// The cell that one turn brings to `cell`.
constexpr GridCoord TurnedFrom(TurnDirection dir, int size, GridCoord cell) {
    return TurnCell(Opposite(dir), size, cell);
}

// Calls fn(newCell, oldCell) for every cell of a size x size board, x-major: the remap of one turn
// for any grid the caller keeps.
template <class Fn>
void ForEachTurnedCell(TurnDirection dir, int size, Fn&& fn) {
    for (int x = 0; x < size; ++x)
        for (int y = 0; y < size; ++y)
            fn(GridCoord{x, y}, TurnedFrom(dir, size, {x, y}));
}

} // namespace tessara::model
