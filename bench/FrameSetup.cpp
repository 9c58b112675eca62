/*
 * Fills the loaded board with a fixed pattern of stacks, the same on each run, and does nothing
 * without a board.
 */
#include "FrameSetup.h"

#include "core/Board.h"
#include "core/BoardTile.h"
#include "core/TileContent.h"
#include "core/TileTemplates.h"

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"

namespace tessara::bench {

void StackBoard(engine::Engine& engine) {
    Board* board = engine.world().FindObjectOfType<Board>();
    if (!board) return;
    // Cell (1, 0) gets 7 % 4 = 3 blocks, (1, 1) gets 10 % 4 = 2, and (0, 0) none.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            for (int layer = 0; board->GetTileAt(x, y) && layer < (x * 7 + y * 3) % 4; ++layer)
                board->AddTileContentAt(
                    x, y, engine.resources().Instantiate(TilePaths::Regular)->GetComponent<TileContent>());
}

} // namespace tessara::bench
