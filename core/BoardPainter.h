#pragma once
// Puts blocks onto a board's cells from block types: a resumed game's board, an undone move, and the
// boards of a replay. Blocks come from the block templates and take the board's layer colours.

#include "core/model/BlockType.h"
#include "core/model/BoardGrid.h"
#include "core/model/GridCoord.h"
#include "engine/math/Math.h"

#include <vector>

namespace tessara {

class Board;

class BoardPainter {
public:
    // Puts blocks of `types`, bottom first, on top of cell (x, y); a hole holds nothing.
    static void BuildStack(Board& board, int x, int y, const std::vector<model::BlockType>& types);
    // Makes every cell of the board hold what `grid` holds there; cells that already do keep their
    // blocks. A grid of another size changes nothing.
    static void Show(Board& board, const model::BoardGrid& grid);
    // Tints the blocks of `cells` from layer `fromLayer` upwards.
    static void Tint(Board& board, const std::vector<GridCoord>& cells, int fromLayer, engine::Color color);
};

} // namespace tessara
