#pragma once
// The board as plain values: a square grid whose cells are either holes or existing cells holding a
// stack of block types, bottom first (index = layer). The board scene keeps one in step with its
// cells and asks it every rule; the bot, the saver and the benchmarks work on copies.
//
// Index convention, the one the whole game uses: cell (x, y), x the column growing rightwards and y
// the row growing downwards, (0, 0) the top-left cell of the unturned board. A cell is stored at flat
// index x + y * Size. Shape cells are offsets from the shape's origin cell in the same axes; a block's
// layer counts from 0 at the bottom of its stack.
//
// Every query takes any coordinate: outside the board reads as neither a cell nor a hole, and writes
// there are ignored. Offsets from data are added without overflow (CellAt).

#include "core/model/BlockType.h"
#include "core/model/GridCoord.h"
#include "core/model/TurnDirection.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessara::model {

class BoardGrid {
public:
    using Stack = std::vector<BlockType>;

    // Far above any board the game builds; it keeps Size * Size and the memory of a board from
    // damaged configuration within bounds.
    static constexpr int MaxSize = 256;
    static constexpr bool IsValidSize(int size) { return size >= 0 && size <= MaxSize; }

    BoardGrid() = default;
    // A size x size board whose cells all exist and are empty; a size outside 0..MaxSize gives an
    // empty board (Size() 0).
    explicit BoardGrid(int size);

    // From text rows, top row first: '#' a hole, '.' an empty cell, '1'..'9' a stack of that many
    // regular blocks, 'A'..'I' a stack of 1..9 blocks whose top one is a bomb. Rows of unequal length
    // or other characters give an empty board and the reason in `error`.
    static BoardGrid FromRows(const std::vector<std::string_view>& rows, std::string* error = nullptr);
    // The same text form; a stack it cannot write (a bomb below the top, more than 9 blocks) shows '?'.
    std::vector<std::string> ToRows() const;

    int Size() const { return size_; }
    bool IsInside(GridCoord c) const { return c.x >= 0 && c.y >= 0 && c.x < size_ && c.y < size_; }
    // The board position origin + offset, or none when it lies off the board.
    std::optional<GridCoord> CellAt(GridCoord origin, GridCoord offset) const;
    // Inside the board and not a hole.
    bool Exists(GridCoord c) const { return IsInside(c) && !cells_[Index(c)].hole; }
    bool IsHole(GridCoord c) const { return IsInside(c) && cells_[Index(c)].hole; }
    // An existing cell without blocks.
    bool IsVacant(GridCoord c) const { return Exists(c) && cells_[Index(c)].stack.empty(); }
    // Blocks on the cell; 0 for a hole or outside.
    int Height(GridCoord c) const { return static_cast<int>(StackAt(c).size()); }
    // The cell's stack, bottom first; empty for a hole or outside.
    const Stack& StackAt(GridCoord c) const;
    // Blocks on the whole board.
    int BlockCount() const;

    // Makes the cell a hole (its stack goes) or an existing empty cell again.
    void SetHole(GridCoord c, bool hole);
    // Replaces the stack of an existing cell.
    void SetStack(GridCoord c, Stack stack);
    // Replaces the stack of an existing cell with typeOf(block) for each entry of `blocks`, bottom
    // first, reusing the cell's storage (the board scene mirrors its cells this way).
    template <class Range, class TypeOf>
    void AssignStack(GridCoord c, const Range& blocks, TypeOf&& typeOf) {
        if (!Exists(c)) return;
        Stack& stack = cells_[Index(c)].stack;
        stack.clear();
        for (const auto& block : blocks)
            stack.push_back(typeOf(block));
    }
    // Puts one block on top of an existing cell.
    void Push(GridCoord c, BlockType type);
    // Takes the bottom block out (the rest drop one layer); none when the cell holds nothing.
    std::optional<BlockType> RemoveBottom(GridCoord c);
    // Empties the cell and returns what it held.
    Stack TakeAll(GridCoord c);

    // The board after one quarter turn (see QuarterTurn.h); holes move along.
    BoardGrid Turned(TurnDirection dir) const;

    // Flat index of a cell on the board, for grids kept alongside this one.
    std::size_t Index(GridCoord c) const {
        return static_cast<std::size_t>(c.x) +
               static_cast<std::size_t>(c.y) * static_cast<std::size_t>(size_);
    }

    bool operator==(const BoardGrid&) const = default;

private:
    struct Cell {
        bool hole = false;
        Stack stack;
        bool operator==(const Cell&) const = default;
    };

    int size_ = 0;
    std::vector<Cell> cells_;
};

} // namespace tessara::model
