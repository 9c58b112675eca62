#pragma once
// Counts heap allocations made by the benchmark process, so that a benchmark can report how many
// happen per frame in steady state.

#include <cstddef>

namespace tessara::bench {

std::size_t AllocationCount();

} // namespace tessara::bench
