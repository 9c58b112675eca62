#pragma once
// Integer grid coordinates shared by the board and the shapes.
// x is the column (growing rightwards), y the row (growing downwards); (0, 0) is the top-left cell of
// the unturned board. A layered coordinate adds the block's layer, 0 being the bottom of its stack.

#include <compare>
#include <cstddef>
#include <functional>
#include <ostream>

namespace tessara {

struct GridCoord {
    int x = 0;
    int y = 0;

    constexpr GridCoord() = default;
    constexpr GridCoord(int xValue, int yValue) : x(xValue), y(yValue) {}

    constexpr GridCoord operator+(GridCoord o) const { return {x + o.x, y + o.y}; }
    constexpr GridCoord operator-(GridCoord o) const { return {x - o.x, y - o.y}; }
    constexpr bool operator==(const GridCoord&) const = default;
    constexpr auto operator<=>(const GridCoord&) const = default;
};

struct LayeredCoord {
    int x = 0;
    int y = 0;
    int layer = 0;

    constexpr LayeredCoord() = default;
    constexpr LayeredCoord(int xValue, int yValue, int layerValue)
        : x(xValue), y(yValue), layer(layerValue) {}

    // The cell this block stands on, without its layer.
    constexpr GridCoord Cell() const { return {x, y}; }
    constexpr bool operator==(const LayeredCoord&) const = default;
    constexpr auto operator<=>(const LayeredCoord&) const = default;
};

// Written as "(x, y)" and "(x, y, layer)", the form the game's log texts use.
inline std::ostream& operator<<(std::ostream& os, GridCoord c) {
    return os << '(' << c.x << ", " << c.y << ')';
}
inline std::ostream& operator<<(std::ostream& os, LayeredCoord c) {
    return os << '(' << c.x << ", " << c.y << ", " << c.layer << ')';
}

struct GridCoordHash {
    std::size_t operator()(GridCoord c) const noexcept {
        return std::hash<long long>{}((static_cast<long long>(c.x) << 32) ^ static_cast<unsigned int>(c.y));
    }
};

struct LayeredCoordHash {
    std::size_t operator()(LayeredCoord c) const noexcept {
        std::size_t h = GridCoordHash{}(c.Cell());
        return h ^ (std::hash<int>{}(c.layer) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
    }
};

} // namespace tessara

template <>
struct std::hash<tessara::GridCoord> : tessara::GridCoordHash {};
template <>
struct std::hash<tessara::LayeredCoord> : tessara::LayeredCoordHash {};
