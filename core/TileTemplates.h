#pragma once
// The cell and block templates of the board, registered under their resource paths so that the board,
// the shape generator, the saved game and the tutorial instantiate them by path.

namespace engine {
class Resources;
}

namespace tessara {

namespace TilePaths {
// The cell template (a plate and a 2D collider on the board cells' layer 8).
inline constexpr const char* Cell = "Cells/BoardTile";
// The block templates, one per TileContent::TileType, in the "TileContents" folder.
inline constexpr const char* Folder = "TileContents";
inline constexpr const char* Regular = "TileContents/RegularTile";
inline constexpr const char* Bomb = "TileContents/BombTile";
} // namespace TilePaths

// Registers the cell and block builders with the resources.
void RegisterTileTemplates(engine::Resources& resources);

} // namespace tessara
