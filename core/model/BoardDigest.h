#pragma once
// A 64-bit digest of a board: its size, then every cell row by row (y outer, x inner) as a hole mark or
// its stack height and block types. The replay regression compares final boards through it, so its
// value for a given board never changes.

#include "core/model/BoardGrid.h"

#include <cstdint>

namespace tessara::model {

std::uint64_t Digest(const BoardGrid& grid);

} // namespace tessara::model
