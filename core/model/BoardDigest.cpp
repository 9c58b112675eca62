/*
 * Reduces a board to one number by feeding its size and then its cells through a byte-wise hash,
 * where the order of mixing decides the result.
 */
#include "core/model/BoardDigest.h"

namespace tessara::model {

std::uint64_t Digest(const BoardGrid& grid) {
    // FNV-1a over the low four bytes of each value.
    std::uint64_t hash = 14695981039346656037ULL;
    auto mix = [&hash](std::uint64_t value) {
        for (int i = 0; i < 4; ++i) {
            hash ^= (value >> (8 * i)) & 0xFF;
            hash *= 1099511628211ULL;
        }
    };
    mix(static_cast<std::uint64_t>(grid.Size()));
    for (int y = 0; y < grid.Size(); ++y)
        for (int x = 0; x < grid.Size(); ++x) {
            if (grid.IsHole({x, y})) {
                mix(0xFFFFFFFFULL);
                continue;
            }
            const BoardGrid::Stack& stack = grid.StackAt({x, y});
            // The height goes in before the types, so neighbouring stacks of 1 and 2 blocks feed
            // other bytes than stacks of 2 and 1.
            mix(static_cast<std::uint64_t>(stack.size()));
            for (BlockType type : stack)
                mix(static_cast<std::uint64_t>(type));
        }
    return hash;
}

} // namespace tessara::model
