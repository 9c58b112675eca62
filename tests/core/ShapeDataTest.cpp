/*
 * Checks how a shape definition grows from a list of base cells into stacked blocks, and how it is
 * copied, written as JSON and validated. Tests fill the plain fields first; later calls build the
 * bottom layer from the base cells, and AddCoordinate stacks blocks on it. The block list, the
 * height of each cell and the guard against duplicates have to stay in step, also after Clone and
 * after reading JSON.
 */
#include "core/data/ShapeData.h"
#include "core/data/BoolGrid.h"
#include "engine/platform/Log.h"

#include <gtest/gtest.h>

namespace tessara {
namespace {

using Type = model::BlockType;

// Sets only the authored fields and builds no blocks, so a test can start its LogCapture before
// the first call that builds them.
ShapeData Definition(std::string name, std::vector<GridCoord> cells, int baseDifficulty = 3, int rate = 2) {
    ShapeData d;
    d.name = std::move(name);
    d.baseCoordinates = std::move(cells);
    d.baseDifficulty = baseDifficulty;
    d.appearanceRate = rate;
    return d;
}

TEST(ShapeDataTest, FlatDefinitionBuildsOneBottomBlockPerBaseCell) {
    ShapeData d = Definition("L", {{0, 0}, {0, 1}, {1, 1}});
    std::vector<LayeredCoord> expected{{0, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    EXPECT_EQ(d.Coordinates(), expected);
    // Height() is the index of the top layer while GetHeightAt() counts blocks, so a flat shape
    // gives 0 and 1.
    EXPECT_EQ(d.Height(), 0);
    for (GridCoord c : d.BaseCoordinates())
        EXPECT_EQ(d.GetHeightAt(c), 1);
    EXPECT_EQ(d.Difficulty(), 3);
}

TEST(ShapeDataTest, AddCoordinateRaisesHeightsAndRejectsDuplicates) {
    ShapeData d = Definition("L", {{0, 0}, {0, 1}, {1, 1}});
    d.AddCoordinate({0, 0, 1});
    d.AddCoordinate({0, 0, 2});
    // Layers 0, 1 and 2 make three blocks on this cell, and the top layer index of the shape
    // becomes 2.
    EXPECT_EQ(d.GetHeightAt({0, 0}), 3);
    EXPECT_EQ(d.GetHeightAt({1, 1}), 1);
    EXPECT_EQ(d.Height(), 2);

    engine::LogCapture log;
    std::vector<LayeredCoord> before = d.Coordinates();
    d.AddCoordinate({0, 0, 1});
    // This block came from the flat build, not from AddCoordinate, and the duplicate guard must
    // know it too.
    d.AddCoordinate({1, 1, 0});
    EXPECT_TRUE(log.Contains("Cannot add coords (0, 0, 1) they already exist in Shape L"));
    EXPECT_TRUE(log.Contains("Cannot add coords (1, 1, 0) they already exist in Shape L"));
    EXPECT_EQ(d.Coordinates(), before);
    EXPECT_EQ(d.GetHeightAt({0, 0}), 3);
}

TEST(ShapeDataTest, HeightOfACellOutsideTheShapeIsLoggedAndZero) {
    ShapeData d = Definition("I", {{0, 0}, {1, 0}});
    engine::LogCapture log;
    EXPECT_EQ(d.GetHeightAt({5, -1}), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Couldn't find height of coordinates (5, -1)"));
}

TEST(ShapeDataTest, CloneOfARaisedCompletedDefinitionIsFlatAndOpen) {
    ShapeData d = Definition("T", {{0, 0}, {1, 0}, {2, 0}, {1, 1}}, 4, 3);
    d.AddCoordinate({1, 0, 1});
    d.IncreaseDifficulty(1);
    d.AddSpecialTile({1, 0}, Type::Bomb);
    d.CompleteShape();

    ShapeDataPtr copy = d.Clone();
    EXPECT_EQ(copy->name, "T");
    EXPECT_EQ(copy->BaseCoordinates(), d.BaseCoordinates());
    EXPECT_EQ(copy->BaseDifficulty(), 4);
    EXPECT_EQ(copy->AppearanceRate(), 3);
    EXPECT_EQ(copy->coordinates.size(), 4u);
    EXPECT_EQ(copy->Height(), 0);
    EXPECT_EQ(copy->extraDifficulty, 0);
    EXPECT_FALSE(copy->HasSpecialTile());
    EXPECT_FALSE(copy->IsCompleted());
    // The copy's duplicate guard and heights are its own.
    copy->AddCoordinate({1, 0, 1});
    // One flat block plus the one just added. A guard shared with d, which already holds (1, 0,
    // 1), would have refused the block and left the height at 1.
    EXPECT_EQ(copy->GetHeightAt({1, 0}), 2);
}

TEST(ShapeDataTest, SpecialTilesAnswerTheFirstEntryOfACell) {
    ShapeData d = Definition("I", {{0, 0}, {1, 0}});
    EXPECT_FALSE(d.HasSpecialTile());
    EXPECT_EQ(d.GetSpecialTile({0, 0}), std::nullopt);
    d.AddSpecialTile({1, 0}, Type::Bomb);
    d.AddSpecialTile({1, 0}, Type::Regular);
    EXPECT_TRUE(d.HasSpecialTile());
    EXPECT_EQ(d.GetSpecialTile({1, 0}), Type::Bomb);
    EXPECT_EQ(d.GetSpecialTile({0, 0}), std::nullopt);
}

TEST(ShapeDataTest, CreateBaseCoordinatesWalksColumnsThenRows) {
    BoolGrid grid(3, 2, false);
    grid.Set(2, 0, true);
    grid.Set(0, 1, true);
    grid.Set(1, 1, true);
    grid.Set(0, 0, true);
    ShapeData d = Definition("old", {{7, 7}});
    d.CreateBaseCoordinates(grid);
    // x is the outer loop: column 0 gives y 0 and 1, column 1 gives y 1, column 2 gives y 0. The
    // order of the Set calls plays no part, and the old cell (7, 7) is gone.
    std::vector<GridCoord> expected{{0, 0}, {0, 1}, {1, 1}, {2, 0}};
    EXPECT_EQ(d.BaseCoordinates(), expected);
}

TEST(ShapeDataTest, BaseCellListedTwiceIsReportedAndBuiltOnce) {
    ShapeData d = Definition("Twice", {{0, 0}, {1, 0}, {0, 0}});
    engine::LogCapture log;
    // The blocks are built in this call, so the log must already be captured. Three entries give
    // two blocks, yet skipping the repeat does not make the definition valid.
    EXPECT_EQ(d.Coordinates().size(), 2u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Base cell (0, 0) is listed twice in Shape Twice"));
    EXPECT_FALSE(d.Validate());
}

TEST(ShapeDataTest, JsonFormRoundTripsAndRebuildsHeights) {
    ShapeData d = Definition("S", {{0, 0}, {1, 0}});
    d.AddCoordinate({1, 0, 1});
    d.IncreaseDifficulty(1);
    d.AddSpecialTile({1, 0}, Type::Bomb);
    d.CompleteShape();

    std::string text = engine::ToJsonText(d);
    EXPECT_EQ(text, R"({"name":"S","baseDifficulty":3,"appearanceRate":2,)"
                    R"("baseCoordinates":[{"x":0,"y":0},{"x":1,"y":0}],)"
                    R"("coordinates":[{"x":0,"y":0,"z":0},{"x":1,"y":0,"z":0},{"x":1,"y":0,"z":1}],)"
                    R"("extraDifficulty":1,"shapeHeight":1,)"
                    R"("specialTiles":[{"coord":{"x":1,"y":0},"tileType":1}],"isCompleted":true})");

    ShapeData back;
    ASSERT_TRUE(engine::FromJsonText(text, back));
    EXPECT_EQ(engine::ToJsonText(back), text);
    EXPECT_TRUE(back.Validate());
    // The text holds no height per cell, so reading has to derive it from the coordinates: layers
    // 0 and 1 on (1, 0) give 2.
    EXPECT_EQ(back.GetHeightAt({1, 0}), 2);
    EXPECT_EQ(back.GetHeightAt({0, 0}), 1);
    engine::LogCapture log;
    back.AddCoordinate({1, 0, 1});
    EXPECT_TRUE(log.Contains("Cannot add coords (1, 0, 1)"));
}

TEST(ShapeDataTest, ReadingKeepsAListWhoseEntriesAreNotObjects) {
    ShapeData d = Definition("I", {{0, 0}, {1, 0}});
    // One bad entry discards the whole new list, even the good cell (3, 3); the read still
    // succeeds and the old cells stay.
    ASSERT_TRUE(engine::FromJsonText(R"({"baseCoordinates":[{"x":3,"y":3},"x"],"specialTiles":7})", d));
    std::vector<GridCoord> expected{{0, 0}, {1, 0}};
    EXPECT_EQ(d.BaseCoordinates(), expected);
    EXPECT_FALSE(d.HasSpecialTile());
}

TEST(ShapeDataTest, ValidateRejectsDefinitionsThatCannotBeBuilt) {
    struct Case {
        const char* what;
        std::string json;
        const char* reason;
    };
    const std::string base = R"("baseCoordinates":[{"x":0,"y":0},{"x":1,"y":0}])";
    // Each text can be read, so it is Validate that turns the definition down, and the reason is
    // matched as a part of its message. In the gap case (1, 0) has blocks on layers 0 and 2 but
    // none on 1; in the height case the blocks end at layer 0 while shapeHeight says 3.
    std::vector<Case> cases{
        {"no base cells", R"({"baseCoordinates":[]})", "no base cells"},
        {"block off the base",
         "{" + base + R"(,"coordinates":[{"x":0,"y":0,"z":0},{"x":1,"y":0,"z":0},{"x":2,"y":0,"z":0}]})",
         "not on a base cell"},
        {"gap in a stack",
         "{" + base +
             R"(,"coordinates":[{"x":0,"y":0,"z":0},{"x":1,"y":0,"z":0},{"x":1,"y":0,"z":2}],"shapeHeight":2})",
         "gap at layer 1"},
        {"bare base cell", "{" + base + R"(,"coordinates":[{"x":0,"y":0,"z":0}]})", "has no block"},
        {"negative layer", "{" + base + R"(,"coordinates":[{"x":0,"y":0,"z":-1}]})", "negative layer"},
        {"wrong height",
         "{" + base + R"(,"coordinates":[{"x":0,"y":0,"z":0},{"x":1,"y":0,"z":0}],"shapeHeight":3})",
         "shapeHeight is 3"},
        {"unknown type", "{" + base + R"(,"specialTiles":[{"coord":{"x":0,"y":0},"tileType":7}]})",
         "unknown type 7"},
    };
    for (const Case& c : cases) {
        ShapeData d;
        ASSERT_TRUE(engine::FromJsonText(c.json, d)) << c.what;
        std::string error;
        EXPECT_FALSE(d.Validate(&error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
    ShapeData good = Definition("ok", {{0, 0}, {1, 0}});
    EXPECT_TRUE(good.Validate());
    good.AddCoordinate({0, 0, 1});
    EXPECT_TRUE(good.Validate());
}

} // namespace
} // namespace tessara
