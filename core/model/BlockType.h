#pragma once
// The kinds of block a stack can hold (TileContent::TileType in the scene). Stored as an integer in
// saved games, so the values are fixed.

namespace tessara::model {

enum class BlockType : int { Regular = 0, Bomb = 1 };

// A special block has an effect when it is cleared; every kind but the plain block is one.
constexpr bool IsSpecial(BlockType type) {
    return type != BlockType::Regular;
}

} // namespace tessara::model
