// The bot's greedy choice on small hand-made boards: rows are written top first, '#' a hole, '.' an
// empty cell and a digit a stack of that height.

#include "bot/MoveChooser.h"

#include <gtest/gtest.h>

namespace tessara {
namespace {

GridSnapshot Board(const std::vector<std::string_view>& rows) {
    std::string error;
    GridSnapshot grid = GridSnapshot::FromRows(rows, &error);
    EXPECT_TRUE(error.empty()) << error;
    return grid;
}

ShapeFootprint Flat(std::vector<GridCoord> cells) {
    return {cells, std::vector<int>(cells.size(), 1)};
}

const ShapeFootprint Dot = Flat({{0, 0}});
const ShapeFootprint Domino = Flat({{0, 0}, {1, 0}});
const ShapeFootprint Bar3 = Flat({{0, 0}, {1, 0}, {2, 0}});

TEST(MoveChooser, PrefersTheMoveThatClearsALineOverTheFirstShape) {
    // The domino fits in many places but clears nothing; the dot completes row 0.
    GridSnapshot grid = Board({"111.", "....", "....", "...."});
    std::optional<ChosenMove> move = MoveChooser().Choose(grid, {Domino, Dot});
    ASSERT_TRUE(move);
    EXPECT_EQ(move->shapeIndex, 1);
    EXPECT_EQ(move->cell, (GridCoord{3, 0}));
    EXPECT_EQ(move->turns, 0);
    EXPECT_EQ(move->layersCleared, 1);
}

TEST(MoveChooser, CountsLayersSoADeepLineBeatsAShallowOne) {
    // Row 0 has lowest stack 2, row 2 lowest stack 1: a tall block in row 0 clears two layers.
    GridSnapshot grid = Board({"22.", "...", "11."});
    std::optional<ChosenMove> move = MoveChooser().Choose(grid, {Flat({{0, 0}}), {{{0, 0}}, {3}}});
    ASSERT_TRUE(move);
    EXPECT_EQ(move->shapeIndex, 1);
    EXPECT_EQ(move->cell, (GridCoord{2, 0}));
    EXPECT_EQ(move->layersCleared, 2);
}

TEST(MoveChooser, AvoidsLeavingAnIsolatedHole) {
    // No drop clears anything here. The first fit in scan order, (0, 0), would wall in (2, 0).
    GridSnapshot grid = Board({"...1", "1.1.", "....", "...."});
    ASSERT_EQ(MoveChooser::CountIsolatedHoles(MoveChooser::Drop(grid, Domino, {0, 0})), 1);
    std::optional<ChosenMove> move = MoveChooser().Choose(grid, {Domino});
    ASSERT_TRUE(move);
    EXPECT_EQ(move->layersCleared, 0);
    EXPECT_EQ(move->isolatedHoles, 0);
    EXPECT_NE(move->cell, (GridCoord{0, 0}));
    EXPECT_EQ(MoveChooser::CountIsolatedHoles(MoveChooser::Drop(grid, Domino, move->cell)), 0);
}

TEST(MoveChooser, TurnsTheBoardOnlyWhenTheShapeFitsNoOtherWay) {
    // Only column 1 is free: a flat bar of three fits after a quarter turn, and then clears.
    GridSnapshot grid = Board({"1.1", "1.1", "1.1"});
    std::optional<ChosenMove> move = MoveChooser().Choose(grid, {Bar3});
    ASSERT_TRUE(move);
    ASSERT_TRUE(move->FirstTurn());
    EXPECT_EQ(move->turns, 1);
    EXPECT_EQ(*move->FirstTurn(), TurnDirection::Left);
    EXPECT_TRUE(MoveChooser::Fits(grid.Turned(TurnDirection::Left), Bar3, move->cell));
    EXPECT_GE(move->layersCleared, 1);

    MoveChooser noTurns;
    noTurns.allowTurns = false;
    EXPECT_FALSE(noTurns.Choose(grid, {Bar3}));
    // With a move as the board stands, no turn is made when a turn would do no better.
    std::optional<ChosenMove> flat = MoveChooser().Choose(Board({"...", "...", "..."}), {Bar3});
    ASSERT_TRUE(flat);
    EXPECT_EQ(flat->turns, 0);
}

TEST(MoveChooser, NoMoveWhenNothingFitsAnywhere) {
    GridSnapshot grid = Board({"1.1", "111", "1#."});
    EXPECT_FALSE(MoveChooser().Choose(grid, {Domino, Bar3}));
    EXPECT_FALSE(MoveChooser().Choose(grid, {}));
    EXPECT_FALSE(MoveChooser::Fits(grid, Dot, {1, 2})) << "a hole takes no block";
    EXPECT_FALSE(MoveChooser::Fits(grid, Dot, {3, 0})) << "past the edge";
}

TEST(MoveChooser, DropClearsRowsThenColumnsByTheirLowestStack) {
    struct Case {
        const char* name;
        std::vector<std::string_view> before;
        ShapeFootprint shape;
        GridCoord at;
        std::vector<std::string_view> after;
        int layers;
    };
    const Case cases[] = {
        {"lowest stack of a row decides",
         {"23.", "...", "..."},
         {{{0, 0}}, {1}},
         {2, 0},
         {"12.", "...", "..."},
         1},
        {"two layers go", {"23.", "...", "..."}, {{{0, 0}}, {2}}, {2, 0}, {".1.", "...", "..."}, 2},
        {"row and column cross", {"11.", "..1", "..1"}, Dot, {2, 0}, {"...", "...", "..."}, 2},
        {"holes never keep a line open", {"1#.", "...", "..."}, Dot, {2, 0}, {".#.", "...", "..."}, 1},
        {"a line with an empty cell stays", {"1..", "...", "..."}, Dot, {2, 0}, {"1.1", "...", "..."}, 0},
    };
    for (const Case& c : cases) {
        int layers = -1;
        GridSnapshot after = MoveChooser::Drop(Board(c.before), c.shape, c.at, &layers);
        EXPECT_EQ(after, Board(c.after)) << c.name;
        EXPECT_EQ(layers, c.layers) << c.name;
    }
}

TEST(GridSnapshot, TurnsLikeTheBoardAndRefusesBadRows) {
    GridSnapshot grid = Board({"1..", "...", "..#"});
    // A Left turn takes (a, b) to (b, Size-1-a); a Right turn to (Size-1-b, a).
    EXPECT_EQ(grid.Turned(TurnDirection::Left).At({0, 2}), 1);
    EXPECT_EQ(grid.Turned(TurnDirection::Right).At({2, 0}), 1);
    GridSnapshot round = grid;
    for (int i = 0; i < 4; ++i)
        round = round.Turned(TurnDirection::Left);
    EXPECT_EQ(round, grid);
    EXPECT_EQ(grid.Turned(TurnDirection::Left).Turned(TurnDirection::Right), grid);

    std::string error;
    EXPECT_EQ(GridSnapshot::FromRows({"..", "..."}, &error).Size(), 0);
    EXPECT_NE(error.find("row 1"), std::string::npos) << error;
    EXPECT_EQ(GridSnapshot::FromRows({"x.", ".."}, &error).Size(), 0);
    EXPECT_NE(error.find("'x'"), std::string::npos) << error;
}

} // namespace
} // namespace tessara
