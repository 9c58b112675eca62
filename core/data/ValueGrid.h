#pragma once
// A fixed-size grid of plain values indexed (x, y), x the column and y the row. Cell (x, y) is stored
// at flat index x + y * gridWidth. IntGrid and BoolGrid are the two kinds the game uses; they differ
// only in the cell type, so both are this one template.

#include "engine/platform/JsonRecord.h"
#include "engine/platform/Log.h"

#include <cstddef>
#include <cstdint>
#include <string>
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
        // The cell count is taken in std::size_t: columns * rows of two large ints overflows an int.
        : grid_(columns > 0 && rows > 0 ? static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows)
                                        : 0,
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

    // The plain-record JSON form: grid (flat, x + y * gridWidth), gridWidth, gridHeight, rows, columns,
    // initialValue.
    void Write(engine::JsonWriter& writer) const {
        std::vector<T> cells(grid_.begin(), grid_.end());
        writer.Put("grid", cells)
            .Put("gridWidth", gridWidth_)
            .Put("gridHeight", gridHeight_)
            .Put("rows", rows_)
            .Put("columns", columns_)
            .Put("initialValue", initialValue_);
    }
    // A record whose cells do not match its size (or a negative size) is refused with a log line and
    // the grid keeps what it held, so no later index can run past the cells.
    void Read(const engine::JsonReader& reader) {
        std::vector<T> cells;
        ValueGrid read(*this);
        reader.Get("grid", cells);
        reader.Get("gridWidth", read.gridWidth_);
        reader.Get("gridHeight", read.gridHeight_);
        reader.Get("rows", read.rows_);
        reader.Get("columns", read.columns_);
        reader.Get("initialValue", read.initialValue_);
        const bool consistent =
            read.columns_ >= 0 && read.rows_ >= 0 && read.gridWidth_ == read.columns_ &&
            read.gridHeight_ == read.rows_ &&
            cells.size() == static_cast<std::size_t>(read.columns_) * static_cast<std::size_t>(read.rows_);
        if (!consistent) {
            engine::Log::Error("Grid data of " + std::to_string(cells.size()) +
                               " cells does not match its size of " + std::to_string(read.columns_) + " x " +
                               std::to_string(read.rows_) + "; the grid is left as it was");
            return;
        }
        read.grid_.assign(cells.begin(), cells.end());
        *this = std::move(read);
    }

private:
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(x) +
               static_cast<std::size_t>(y) * static_cast<std::size_t>(gridWidth_);
    }

    std::vector<Stored> grid_;
    int gridWidth_ = 0;
    int gridHeight_ = 0;
    int rows_ = 0;
    int columns_ = 0;
    T initialValue_{};
};

} // namespace tessara
