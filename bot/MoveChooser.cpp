/*
 * Searches one move deep by brute force: each considered orientation, shape and origin is tested
 * with Fits, played onto a scratch grid by DropInto and scored by its cleared layers and
 * CountIsolatedHoles. The caller's grid is never changed, because each trial begins by assigning
 * the board to the scratch grid. Besides its arguments, Choose depends only on allowTurns.
 */
#include "bot/MoveChooser.h"

#include "core/model/LineClear.h"

#include <algorithm>
#include <array>

namespace tessara {

// For turns of 2 this gives Left, the first of two turns; `cell` holds only once both are made.
std::optional<TurnDirection> ChosenMove::FirstTurn() const {
    if (turns == 0) return std::nullopt;
    return turns < 0 ? TurnDirection::Right : TurnDirection::Left;
}

bool MoveChooser::Fits(const model::BoardGrid& grid, const model::Footprint& shape, GridCoord origin) {
    return !shape.cells.empty() && model::CanPlace(grid, shape.cells, origin);
}

void MoveChooser::DropInto(model::BoardGrid& grid, const model::Footprint& shape, GridCoord origin,
                           int* layersCleared) {
    // The order is fixed: FindClears must see the shape already in the grid, and it looks at the
    // rows and columns that Place reports as touched.
    const model::TouchedLines lines = model::Place(grid, shape, origin);
    const model::ClearTables tables = model::FindClears(grid, lines.rows, lines.columns);
    model::ApplyClear(grid, tables);
    if (layersCleared) *layersCleared = tables.Layers();
}

model::BoardGrid MoveChooser::Drop(const model::BoardGrid& grid, const model::Footprint& shape,
                                   GridCoord origin, int* layersCleared) {
    model::BoardGrid after = grid;
    DropInto(after, shape, origin, layersCleared);
    return after;
}

int MoveChooser::CountIsolatedHoles(const model::BoardGrid& grid) {
    static constexpr std::array<GridCoord, 4> Neighbours{GridCoord{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    int count = 0;
    for (int x = 0; x < grid.Size(); ++x)
        for (int y = 0; y < grid.Size(); ++y) {
            const GridCoord c{x, y};
            if (!grid.IsVacant(c)) continue;
            // For a cell on the edge, c + d lies outside the grid and has to count as not vacant:
            // the corner (0, 0) asks about (-1, 0) and (0, -1).
            const bool enclosed = std::none_of(Neighbours.begin(), Neighbours.end(),
                                               [&](GridCoord d) { return grid.IsVacant(c + d); });
            if (enclosed) ++count;
        }
    return count;
}

std::optional<ChosenMove> MoveChooser::Choose(const model::BoardGrid& grid,
                                              const std::vector<model::Footprint>& shapes) const {
    // The board in each orientation the bot may reach, in order of preference on a tie.
    const model::BoardGrid left = grid.Turned(TurnDirection::Left);
    const std::array<std::pair<int, model::BoardGrid>, 4> orientations{
        {{0, grid},
         {1, left},
         {-1, grid.Turned(TurnDirection::Right)},
         {2, left.Turned(TurnDirection::Left)}}};
    // One working copy for every candidate: assigning the board to it reuses its cells' storage.
    model::BoardGrid after;
    std::optional<ChosenMove> best;
    for (const auto& [turns, board] : orientations) {
        // Leaving the loop is enough, since the unturned board is the first entry and the others
        // are all turned.
        if (turns != 0 && !allowTurns) break;
        for (std::size_t s = 0; s < shapes.size(); ++s)
            for (int x = 0; x < board.Size(); ++x)
                for (int y = 0; y < board.Size(); ++y) {
                    if (!Fits(board, shapes[s], {x, y})) continue;
                    ChosenMove move{static_cast<int>(s), turns, {x, y}, 0, 0};
                    after = board;
                    DropInto(after, shapes[s], {x, y}, &move.layersCleared);
                    move.isolatedHoles = CountIsolatedHoles(after);
                    // Layers come first, so 2 layers with 5 holes beat 1 layer with none. Both
                    // comparisons are strict, which leaves the earlier candidate in place on a
                    // full tie.
                    const bool better = !best || move.layersCleared > best->layersCleared ||
                                        (move.layersCleared == best->layersCleared &&
                                         move.isolatedHoles < best->isolatedHoles);
                    if (better) best = move;
                }
    }
    return best;
}

} // namespace tessara
