#pragma once
// The autoplay bot's greedy choice of the next move. It works on a copy of the board's rules grid and
// on the footprints of the offered shapes, so it is pure logic: it tries every offered shape at every
// cell, on the board as it is and after each quarter turn, simulates the drop and the line clearing
// with the rules model, and keeps the move that clears the most line layers, then leaves the fewest
// isolated holes, then needs the fewest turns. Special blocks' effects are not simulated (a bomb's
// blast is a bonus the choice does not count on).

#include "core/model/BoardGrid.h"
#include "core/model/GridCoord.h"
#include "core/model/Placement.h"
#include "core/model/TurnDirection.h"

#include <optional>
#include <vector>

namespace tessara {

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
    std::optional<ChosenMove> Choose(const model::BoardGrid& grid,
                                     const std::vector<model::Footprint>& shapes) const;

    // A shape with base cells that fits at `origin` (model::CanPlace).
    static bool Fits(const model::BoardGrid& grid, const model::Footprint& shape, GridCoord origin);
    // Drops the shape (which must fit) and clears the lines it completed (model::Place and
    // model::ApplyClear); `layersCleared` receives the line layers cleared.
    static void DropInto(model::BoardGrid& grid, const model::Footprint& shape, GridCoord origin,
                         int* layersCleared = nullptr);
    // The same on a copy.
    static model::BoardGrid Drop(const model::BoardGrid& grid, const model::Footprint& shape,
                                 GridCoord origin, int* layersCleared = nullptr);
    // Empty existing cells whose four neighbours are all blocked (a block, a hole or the board's edge):
    // no shape of more than one cell can use them.
    static int CountIsolatedHoles(const model::BoardGrid& grid);
};

} // namespace tessara
