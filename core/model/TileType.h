#pragma once
// The kinds of block a stack can hold. Stored as an integer in saved data, so the values are fixed.

namespace tessara {

enum class TileType : int { Regular = 0, Bomb = 1 };

} // namespace tessara
