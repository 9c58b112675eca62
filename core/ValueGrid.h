#pragma once
// A fixed-size grid of plain values indexed (x, y), x the column and y the row. Cell (x, y) is stored
// at flat index x + y * gridWidth. IntGrid and BoolGrid are the two kinds the game uses; they differ
// only in the cell type, so both are this one template.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace tessara {

template <class T>
class ValueGrid {
    // std::vector<bool> packs bits and hands out proxies; a byte per cell keeps plain references.
    using Stored = std::conditional_t<std::is_same_v<T, bool>, std::uint8_t, T>;

public:
    ValueGrid() = default;
    // Fills every cell with `value` and remembers it as the value new cells get on resizing.
    ValueGrid(int columns, int rows, T value)
        : grid_(static_cast<std::size_t>(columns > 0 && rows > 0 ? columns * rows : 0),
                static_cast<Stored>(value)),
          gridWidth_(columns), gridHeight_(rows), rows_(rows), columns_(columns), initialValue_(value) {}

    // No range check: callers stay inside 0 <= x < Columns, 0 <= y < Rows.
    T operator()(int x, int y) const { return static_cast<T>(grid_[Index(x, y)]); }
    Stored& operator()(int x, int y) { return grid_[Index(x, y)]; }
    T Get(int x, int y) const { return (*this)(x, y); }
    void Set(int x, int y, T value) { grid_[Index(x, y)] = static_cast<Stored>(value); }

    int Rows() const { return rows_; }
    int Columns() const { return columns_; }
    T InitialValue() const { return initialValue_; }

    // A new grid of the new size filled with the initial value, then every cell that lies inside both
    // the old and the new bounds copied over.
    template <class Grid = ValueGrid>
    Grid CreateNewFromExisting(int columns, int rows) const {
        Grid result(columns, rows, initialValue_);
        for (int x = 0; x < columns && x < columns_; ++x)
            for (int y = 0; y < rows && y < rows_; ++y)
                result.Set(x, y, Get(x, y));
        return result;
    }

    bool operator==(const ValueGrid&) const = default;

private:
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(x + y * gridWidth_); }

    std::vector<Stored> grid_;
    int gridWidth_ = 0;
    int gridHeight_ = 0;
    int rows_ = 0;
    int columns_ = 0;
    T initialValue_{};
};

} // namespace tessara
