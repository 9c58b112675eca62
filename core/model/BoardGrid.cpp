/*
 * Builds, prints, edits and turns boards held as one flat vector of cells. Text parsing fills a
 * board through the public setters, while StackAt hands out references into the cells. The setters
 * test the coordinate first, so a position off the board, or a stack meant for a hole, is dropped
 * silently. A hole's stack stays empty, which lets the height and block counts skip the hole flag.
 */
#include "core/model/BoardGrid.h"

#include "core/model/QuarterTurn.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace tessara::model {

namespace {
// Gives StackAt something to refer to for coordinates off the board, since it returns a reference
// and not a copy.
const BoardGrid::Stack NoStack;
} // namespace

BoardGrid::BoardGrid(int size) {
    if (!IsValidSize(size)) return;
    size_ = size;
    cells_.resize(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
}

BoardGrid BoardGrid::FromRows(const std::vector<std::string_view>& rows, std::string* error) {
    auto fail = [error](std::string why) {
        if (error) *error = std::move(why);
        return BoardGrid();
    };
    // Tested before the cast and the constructor: a larger size would give a board of size 0, on
    // which the setters below ignore every cell.
    if (rows.size() > static_cast<std::size_t>(MaxSize))
        return fail("a board has at most " + std::to_string(MaxSize) + " rows");
    const int size = static_cast<int>(rows.size());
    BoardGrid grid(size);
    for (int y = 0; y < size; ++y) {
        const std::string_view row = rows[static_cast<std::size_t>(y)];
        if (row.size() != static_cast<std::size_t>(size))
            return fail("row " + std::to_string(y) + " has " + std::to_string(row.size()) +
                        " cells; a square board of " + std::to_string(size) + " rows needs " +
                        std::to_string(size));
        for (int x = 0; x < size; ++x) {
            const char c = row[static_cast<std::size_t>(x)];
            if (c == '#') {
                grid.SetHole({x, y}, true);
            } else if (c >= '1' && c <= '9') {
                grid.SetStack({x, y}, Stack(static_cast<std::size_t>(c - '0'), BlockType::Regular));
            } else if (c >= 'A' && c <= 'I') {
                // 'C' gives 'C' - 'A' + 1 = 3 blocks; the count is at least 1, so back() has a
                // block to replace.
                Stack stack(static_cast<std::size_t>(c - 'A' + 1), BlockType::Regular);
                stack.back() = BlockType::Bomb;
                grid.SetStack({x, y}, std::move(stack));
            } else if (c != '.') {
                return fail(std::string("cell '") + c + "' in row " + std::to_string(y) +
                            " is none of '#' (hole), '.' (empty), a height 1-9 or a bomb-topped A-I");
            }
        }
    }
    return grid;
}

std::vector<std::string> BoardGrid::ToRows() const {
    std::vector<std::string> rows(static_cast<std::size_t>(size_),
                                  std::string(static_cast<std::size_t>(size_), '.'));
    for (int y = 0; y < size_; ++y)
        for (int x = 0; x < size_; ++x) {
            const Cell& cell = cells_[Index({x, y})];
            char& out = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            const std::size_t height = cell.stack.size();
            const std::size_t specials =
                static_cast<std::size_t>(std::count_if(cell.stack.begin(), cell.stack.end(), IsSpecial));
            // The hole test comes first because a hole has height 0 and would otherwise print as
            // '.'. A stack of 3 with a bomb on top becomes 'A' + 3 - 1 = 'C'; without the bomb it
            // is '3'.
            if (cell.hole)
                out = '#';
            else if (height == 0)
                out = '.';
            else if (height > 9 || specials > 1 || (specials == 1 && !IsSpecial(cell.stack.back())))
                out = '?';
            else
                out = static_cast<char>((specials ? 'A' : '1') + static_cast<int>(height) - 1);
        }
    return rows;
}

std::optional<GridCoord> BoardGrid::CellAt(GridCoord origin, GridCoord offset) const {
    // In 64 bits the sum of any two ints is exact.
    const long long x = static_cast<long long>(origin.x) + offset.x;
    const long long y = static_cast<long long>(origin.y) + offset.y;
    if (x < 0 || y < 0 || x >= size_ || y >= size_) return std::nullopt;
    return GridCoord{static_cast<int>(x), static_cast<int>(y)};
}

const BoardGrid::Stack& BoardGrid::StackAt(GridCoord c) const {
    return IsInside(c) ? cells_[Index(c)].stack : NoStack;
}

int BoardGrid::BlockCount() const {
    return std::accumulate(cells_.begin(), cells_.end(), 0, [](int sum, const Cell& cell) {
        return sum + static_cast<int>(cell.stack.size());
    });
}

void BoardGrid::SetHole(GridCoord c, bool hole) {
    if (!IsInside(c)) return;
    Cell& cell = cells_[Index(c)];
    cell.hole = hole;
    // Runs for false as well, so calling this with false on an existing cell that has blocks drops
    // them.
    cell.stack.clear();
}

void BoardGrid::SetStack(GridCoord c, Stack stack) {
    if (Exists(c)) cells_[Index(c)].stack = std::move(stack);
}

void BoardGrid::Push(GridCoord c, BlockType type) {
    if (Exists(c)) cells_[Index(c)].stack.push_back(type);
}

std::optional<BlockType> BoardGrid::RemoveBottom(GridCoord c) {
    if (!Exists(c)) return std::nullopt;
    Stack& stack = cells_[Index(c)].stack;
    if (stack.empty()) return std::nullopt;
    const BlockType bottom = stack.front();
    stack.erase(stack.begin());
    return bottom;
}

BoardGrid::Stack BoardGrid::TakeAll(GridCoord c) {
    if (!Exists(c)) return {};
    // Leaves an empty stack behind, so the cell becomes vacant but still exists.
    return std::exchange(cells_[Index(c)].stack, {});
}

BoardGrid BoardGrid::Turned(TurnDirection dir) const {
    BoardGrid turned(size_);
    // Copies whole cells into a second board, so the hole flag moves with its stack and no source
    // cell is overwritten before it is read.
    ForEachTurnedCell(dir, size_,
                      [&](GridCoord to, GridCoord from) { turned.cells_[Index(to)] = cells_[Index(from)]; });
    return turned;
}

} // namespace tessara::model
