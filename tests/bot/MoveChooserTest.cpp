// The bot's greedy choice on small hand-made boards (BoardGrid::FromRows: rows top first, '#' a hole,
// '.' an empty cell and a digit a stack of that height).

#include "bot/MoveChooser.h"

#include <gtest/gtest.h>

namespace tessara {
namespace {

using model::BoardGrid;
using model::Footprint;

BoardGrid Board(const std::vector<std::string_view>& rows) {
    std::string error;
    BoardGrid grid = BoardGrid::FromRows(rows, &error);
    EXPECT_TRUE(error.empty()) << error;
    return grid;
}

Footprint Flat(std::vector<GridCoord> cells) {
    return {cells, std::vector<BoardGrid::Stack>(cells.size(), {model::BlockType::Regular})};
}

Footprint Tall(int height) {
    return {{{0, 0}}, {BoardGrid::Stack(static_cast<std::size_t>(height), model::BlockType::Regular)}};
}

const Footprint Dot = Flat({{0, 0}});
const Footprint Domino = Flat({{0, 0}, {1, 0}});
const Footprint Bar3 = Flat({{0, 0}, {1, 0}, {2, 0}});

TEST(MoveChooser, PrefersTheMoveThatClearsALineOverTheFirstShape) {
    // The domino fits in many places but clears nothing; the dot completes row 0.
    BoardGrid grid = Board({"111.", "....", "....", "...."});
    std::optional<ChosenMove> move = MoveChooser().Choose(grid, {Domino, Dot});
    ASSERT_TRUE(move);
    EXPECT_EQ(move->shapeIndex, 1);
    EXPECT_EQ(move->cell, (GridCoord{3, 0}));
    EXPECT_EQ(move->turns, 0);
    EXPECT_EQ(move->layersCleared, 1);
}

TEST(MoveChooser, CountsLayersSoADeepLineBeatsAShallowOne) {
    // Row 0 has lowest stack 2, row 2 lowest stack 1: a tall block in row 0 clears two layers.
    BoardGrid grid = Board({"22.", "...", "11."});
    std::optional<ChosenMove> move = MoveChooser().Choose(grid, {Flat({{0, 0}}), Tall(3)});
    ASSERT_TRUE(move);
    EXPECT_EQ(move->shapeIndex, 1);
    EXPECT_EQ(move->cell, (GridCoord{2, 0}));
    EXPECT_EQ(move->layersCleared, 2);
}

TEST(MoveChooser, AvoidsLeavingAnIsolatedHole) {
    // No drop clears anything here. The first fit in scan order, (0, 0), would wall in (2, 0).
    BoardGrid grid = Board({"...1", "1.1.", "....", "...."});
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
    BoardGrid grid = Board({"1.1", "1.1", "1.1"});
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
    BoardGrid grid = Board({"1.1", "111", "1#."});
    EXPECT_FALSE(MoveChooser().Choose(grid, {Domino, Bar3}));
    EXPECT_FALSE(MoveChooser().Choose(grid, {}));
    EXPECT_FALSE(MoveChooser::Fits(grid, Dot, {1, 2})) << "a hole takes no block";
    EXPECT_FALSE(MoveChooser::Fits(grid, Dot, {3, 0})) << "past the edge";
}

} // namespace
} // namespace tessara
