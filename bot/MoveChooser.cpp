#include "bot/MoveChooser.h"

#include <algorithm>
#include <array>
#include <map>

namespace tessara {

GridSnapshot::GridSnapshot(int size, int fill)
    : size_(std::max(size, 0)), heights_(static_cast<std::size_t>(size_ * size_), fill) {}

GridSnapshot GridSnapshot::FromRows(const std::vector<std::string_view>& rows, std::string* error) {
    auto fail = [error](std::string why) {
        if (error) *error = std::move(why);
        return GridSnapshot();
    };
    const int size = static_cast<int>(rows.size());
    GridSnapshot grid(size);
    for (int y = 0; y < size; ++y) {
        const std::string_view row = rows[static_cast<std::size_t>(y)];
        if (static_cast<int>(row.size()) != size)
            return fail("row " + std::to_string(y) + " has " + std::to_string(row.size()) +
                        " cells; a square board of " + std::to_string(size) + " rows needs " +
                        std::to_string(size));
        for (int x = 0; x < size; ++x) {
            const char c = row[static_cast<std::size_t>(x)];
            if (c == '#')
                grid.Set({x, y}, Hole);
            else if (c == '.')
                grid.Set({x, y}, 0);
            else if (c >= '1' && c <= '9')
                grid.Set({x, y}, c - '0');
            else
                return fail(std::string("cell '") + c + "' in row " + std::to_string(y) +
                            " is none of '#' (hole), '.' (empty) or a height 1-9");
        }
    }
    return grid;
}

GridSnapshot GridSnapshot::Turned(TurnDirection dir) const {
    GridSnapshot turned(size_);
    const int last = size_ - 1;
    for (int x = 0; x < size_; ++x)
        for (int y = 0; y < size_; ++y)
            turned.Set({x, y}, dir == TurnDirection::Left ? At({last - y, x}) : At({y, last - x}));
    return turned;
}

std::optional<TurnDirection> ChosenMove::FirstTurn() const {
    if (turns == 0) return std::nullopt;
    return turns < 0 ? TurnDirection::Right : TurnDirection::Left;
}

bool MoveChooser::Fits(const GridSnapshot& grid, const ShapeFootprint& shape, GridCoord origin) {
    for (GridCoord offset : shape.cells) {
        const GridCoord c = origin + offset;
        if (!grid.IsInside(c) || !grid.IsVacant(c)) return false;
    }
    return !shape.cells.empty();
}

namespace {

// Layers a line loses: its lowest stack among the existing cells, 0 when a cell is empty.
int LineAmount(const GridSnapshot& grid, int line, bool row) {
    int amount = -1;
    for (int i = 0; i < grid.Size(); ++i) {
        const GridCoord c = row ? GridCoord{i, line} : GridCoord{line, i};
        if (grid.IsHole(c)) continue;
        if (grid.IsVacant(c)) return 0;
        if (amount < 0 || grid.At(c) < amount) amount = grid.At(c);
    }
    // A line made only of holes holds nothing to clear.
    return std::max(amount, 0);
}

void RemoveLayers(GridSnapshot& grid, int line, bool row, int amount) {
    for (int i = 0; i < grid.Size(); ++i) {
        const GridCoord c = row ? GridCoord{i, line} : GridCoord{line, i};
        if (!grid.IsHole(c)) grid.Set(c, std::max(grid.At(c) - amount, 0));
    }
}

} // namespace

GridSnapshot MoveChooser::Drop(const GridSnapshot& grid, const ShapeFootprint& shape, GridCoord origin,
                               int* layersCleared) {
    GridSnapshot after = grid;
    std::map<int, int> rows, columns;
    for (std::size_t i = 0; i < shape.cells.size(); ++i) {
        const GridCoord c = origin + shape.cells[i];
        after.Set(c, i < shape.heights.size() ? shape.heights[i] : 1);
        rows[c.y] = 0;
        columns[c.x] = 0;
    }
    int total = 0;
    for (auto& [y, amount] : rows)
        total += amount = LineAmount(after, y, true);
    for (auto& [x, amount] : columns)
        total += amount = LineAmount(after, x, false);
    for (const auto& [y, amount] : rows)
        if (amount > 0) RemoveLayers(after, y, true, amount);
    for (const auto& [x, amount] : columns)
        if (amount > 0) RemoveLayers(after, x, false, amount);
    if (layersCleared) *layersCleared = total;
    return after;
}

int MoveChooser::CountIsolatedHoles(const GridSnapshot& grid) {
    static constexpr std::array<GridCoord, 4> Neighbours{GridCoord{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    int count = 0;
    for (int x = 0; x < grid.Size(); ++x)
        for (int y = 0; y < grid.Size(); ++y) {
            const GridCoord c{x, y};
            if (!grid.IsVacant(c)) continue;
            const bool enclosed = std::none_of(Neighbours.begin(), Neighbours.end(), [&](GridCoord d) {
                const GridCoord n = c + d;
                return grid.IsInside(n) && grid.IsVacant(n);
            });
            if (enclosed) ++count;
        }
    return count;
}

std::optional<ChosenMove> MoveChooser::Choose(const GridSnapshot& grid,
                                              const std::vector<ShapeFootprint>& shapes) const {
    // The board in each orientation the bot may reach, in order of preference on a tie.
    const GridSnapshot left = grid.Turned(TurnDirection::Left);
    const std::array<std::pair<int, GridSnapshot>, 4> orientations{{{0, grid},
                                                                    {1, left},
                                                                    {-1, grid.Turned(TurnDirection::Right)},
                                                                    {2, left.Turned(TurnDirection::Left)}}};
    std::optional<ChosenMove> best;
    for (const auto& [turns, board] : orientations) {
        if (turns != 0 && !allowTurns) break;
        for (std::size_t s = 0; s < shapes.size(); ++s)
            for (int x = 0; x < board.Size(); ++x)
                for (int y = 0; y < board.Size(); ++y) {
                    if (!Fits(board, shapes[s], {x, y})) continue;
                    ChosenMove move{static_cast<int>(s), turns, {x, y}, 0, 0};
                    move.isolatedHoles =
                        CountIsolatedHoles(Drop(board, shapes[s], {x, y}, &move.layersCleared));
                    const bool better = !best || move.layersCleared > best->layersCleared ||
                                        (move.layersCleared == best->layersCleared &&
                                         move.isolatedHoles < best->isolatedHoles);
                    if (better) best = move;
                }
    }
    return best;
}

} // namespace tessara
