/*
 * Rebuilds board stacks from plain block types. Show compares the board's rules grid with a wanted
 * grid cell by cell, empties each cell that differs and hands its wanted stack to BuildStack,
 * which instantiates the blocks and adds them through the board. Tint only recolours blocks
 * already in place. The class holds no state of its own.
 */
#include "core/BoardPainter.h"

#include "core/Board.h"
#include "core/BoardTile.h"
#include "core/TileContent.h"
#include "core/TileTemplates.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"

namespace tessara {

namespace {

// The block template of each stored type (the "TileContents" folder).
const char* TemplateOf(model::BlockType type) {
    return type == model::BlockType::Bomb ? TilePaths::Bomb : TilePaths::Regular;
}

} // namespace

void BoardPainter::BuildStack(Board& board, int x, int y, const std::vector<model::BlockType>& types) {
    if (!board.IsInside(x, y) || !board.GetTileAt(x, y)) return; // a hole of the board holds nothing
    engine::Resources& resources = engine::Engine::Instance().resources();
    for (std::size_t layer = 0; layer < types.size(); ++layer) {
        engine::GameObject* object = resources.Instantiate(TemplateOf(types[layer]));
        TileContent* block = object ? object->GetComponent<TileContent>() : nullptr;
        // An instance without a TileContent cannot join a stack, so it is destroyed here before
        // the next type is tried.
        if (!block) {
            if (object) engine::GameObject::Destroy(object);
            continue;
        }
        // The layer colours wrap once: with five of them, layer 6 takes colour 1 and layer 10 gets
        // white.
        block->TweenColor(board.GetColorByLayer(static_cast<int>(layer)), 0);
        board.AddTileContentAt(x, y, block);
    }
}

void BoardPainter::Show(Board& board, const model::BoardGrid& grid) {
    if (grid.Size() != board.Grid().Size()) return;
    for (int x = 0; x < grid.Size(); ++x)
        for (int y = 0; y < grid.Size(); ++y) {
            BoardTile* tile = board.GetTileAt(x, y);
            if (!tile) continue;
            const model::BoardGrid::Stack& wanted = grid.StackAt({x, y});
            if (board.Grid().StackAt({x, y}) == wanted) continue;
            // The cell lets go of its blocks and reports the removal, so destroying them falls to
            // this loop.
            for (TileContent* block : tile->RemoveAllContent()) {
                block->gameObject().SetActive(false);
                engine::GameObject::Destroy(&block->gameObject());
            }
            BuildStack(board, x, y, wanted);
        }
}

void BoardPainter::Tint(Board& board, const std::vector<GridCoord>& cells, int fromLayer,
                        engine::Color color) {
    for (GridCoord cell : cells) {
        if (!board.IsInside(cell.x, cell.y)) continue;
        BoardTile* tile = board.GetTileAt(cell.x, cell.y);
        if (!tile) continue;
        const std::vector<TileContent*>& blocks = tile->Contents();
        // Clamped before the cast, since a negative layer would become a huge index and tint
        // nothing. With fromLayer 1, a stack of three has its upper two blocks tinted.
        for (std::size_t layer = static_cast<std::size_t>(std::max(0, fromLayer)); layer < blocks.size();
             ++layer)
            if (blocks[layer]) blocks[layer]->TweenColor(color, 0);
    }
}

} // namespace tessara
