// Grid coordinates and the value grids.

#include "core/data/BoolGrid.h"
#include "core/data/IntGrid.h"
#include "core/model/GridCoord.h"
#include "engine/platform/JsonRecord.h"
#include "engine/platform/Log.h"

#include <gtest/gtest.h>

#include <unordered_set>

using namespace tessara;

// The grid is deliberately not square: (2, 1) is the last valid cell of a 3 x 2 grid, while the
// swapped pair (1, 2) would lie outside its two rows.
TEST(GridTest, ConstructorFillsEveryCellAndIndexesColumnFirst) {
    IntGrid grid(3, 2, 7);
    EXPECT_EQ(grid.Columns(), 3);
    EXPECT_EQ(grid.Rows(), 2);
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 2; ++y)
            EXPECT_EQ(grid(x, y), 7);
    grid(2, 1) = 5;
    grid.Set(1, 0, 4);
    EXPECT_EQ(grid.Get(2, 1), 5);
    EXPECT_EQ(grid(1, 0), 4);
    EXPECT_EQ(grid(1, 1), 7) << "writing (1, 0) must not touch (1, 1)";
}

// The source is true except at (0, 2) and (1, 0), so these two show that old cells are copied. (0,
// 3) is a new row in an old column and (3, 3) is new in both directions; both must take the true
// the source was built with.
TEST(GridTest, CreateNewFromExistingKeepsOverlapAndFillsTheRestWithInitialValue) {
    BoolGrid grid(2, 3, true);
    grid(0, 2) = false;
    grid(1, 0) = false;

    BoolGrid bigger = grid.CreateNewFromExisting(4, 4);
    EXPECT_EQ(bigger.Columns(), 4);
    EXPECT_EQ(bigger.Rows(), 4);
    EXPECT_FALSE(bigger(0, 2));
    EXPECT_FALSE(bigger(1, 0));
    EXPECT_TRUE(bigger(3, 3)) << "new cells take the initial value, not a default";
    EXPECT_TRUE(bigger(0, 3));

    BoolGrid smaller = grid.CreateNewFromExisting(1, 1);
    EXPECT_EQ(smaller.Columns(), 1);
    EXPECT_TRUE(smaller(0, 0));
}

TEST(GridTest, CoordinatesHashAndCompareByValue) {
    // The third entry repeats the first and collapses into it, while (2, 1) stays distinct from
    // (1, 2).
    std::unordered_set<GridCoord> cells{{1, 2}, {2, 1}, {1, 2}};
    EXPECT_EQ(cells.size(), 2u);
    // Blocks in the same cell differ by their layer, the third number.
    std::unordered_set<LayeredCoord> blocks{{0, 0, 1}, {0, 0, 2}, {0, 0, 1}};
    EXPECT_EQ(blocks.size(), 2u);
    EXPECT_EQ((GridCoord{1, 2} + GridCoord{-1, 3}), (GridCoord{0, 5}));
    EXPECT_EQ((LayeredCoord{3, 4, 1}.Cell()), (GridCoord{3, 4}));
}

TEST(GridTest, JsonRoundTripKeepsCellsAndRefusesInconsistentData) {
    IntGrid heights(3, 2, 1);
    heights(2, 1) = 4;
    IntGrid back;
    ASSERT_TRUE(engine::FromJsonText(engine::ToJsonText(heights), back));
    EXPECT_EQ(back, heights);
    EXPECT_EQ(back(2, 1), 4);

    BoolGrid mask(2, 2, true);
    mask(0, 1) = false;
    BoolGrid maskBack;
    ASSERT_TRUE(engine::FromJsonText(engine::ToJsonText(mask), maskBack));
    EXPECT_FALSE(maskBack(0, 1));
    EXPECT_TRUE(maskBack(1, 1));

    engine::LogCapture log;
    // Filled with 7 beforehand so that a partial write would show. The parse itself succeeds even
    // though the cells are refused: three values against 2 x 2 = 4 leave the grid as it was and
    // log an error.
    IntGrid kept(2, 2, 7);
    ASSERT_TRUE(
        engine::FromJsonText(R"({"grid":[1,2,3],"gridWidth":2,"gridHeight":2,"rows":2,"columns":2})", kept));
    EXPECT_EQ(kept, IntGrid(2, 2, 7)) << "three cells cannot fill a 2 x 2 grid";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "does not match its size"));
}
