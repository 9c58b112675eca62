// The rules model against the board scene: the same drops and turns are played on a BoardGrid and on a
// headless board of real cells, and both must end on the same stacks. Boards are written as
// BoardGrid::FromRows text: rows top first, '#' a hole, '.' an empty cell, a digit a stack of that
// height, 'A'..'I' a stack of 1..9 whose top block is a bomb.

#include "../BoardTestSupport.h"

#include "core/model/BombRange.h"
#include "core/model/LineClear.h"
#include "core/model/Placement.h"
#include "core/model/QuarterTurn.h"
#include "engine/platform/Log.h"

#include <climits>
#include <ostream>

using namespace tessara;
using namespace tessara::testing;
using model::BlockType;
using model::BoardGrid;

namespace tessara::model {
// Failures print the board as rows.
void PrintTo(const BoardGrid& grid, std::ostream* os) {
    // A line break before each row starts the board on a line of its own, keeping its columns
    // aligned under the failure message.
    for (const std::string& row : grid.ToRows())
        *os << "\n  " << row;
}
} // namespace tessara::model

namespace {

// A mistyped board fails the test with the parser's own reason instead of quietly comparing the
// wrong grid.
BoardGrid Rows(const std::vector<std::string_view>& rows) {
    std::string error;
    BoardGrid grid = BoardGrid::FromRows(rows, &error);
    EXPECT_TRUE(error.empty()) << error;
    return grid;
}

// Cells and stacks run in parallel: stack i belongs to cell i. Stacks are listed from the bottom
// up, so height 2 with a bomb becomes Regular, Bomb. A cell with a bomb needs a height of at least
// 1, since the bomb replaces the top block.
model::Footprint FootprintOf(const std::vector<CellSpec>& cells) {
    model::Footprint footprint;
    for (const CellSpec& c : cells) {
        footprint.cells.push_back(c.cell);
        BoardGrid::Stack stack(static_cast<std::size_t>(c.height), BlockType::Regular);
        if (c.bombOnTop) stack.back() = BlockType::Bomb;
        footprint.stacks.push_back(std::move(stack));
    }
    return footprint;
}

// Sets off the bombs a clear took out, and the bombs their blasts catch, on the grid; returns the
// blocks wiped out. Bombs reach one cell to each side, as the bomb template's defaults do.
int Detonate(BoardGrid& grid, std::vector<model::RemovedBlock> bombs) {
    int wiped = 0;
    // The list grows while it is walked, hence the index: push_back may move the elements and
    // would invalidate iterators. The loop ends because TakeAll empties a cell, so a caught bomb
    // is queued once and each block is counted once. The bombs passed in were already removed by
    // the clear and are not part of the result.
    for (std::size_t i = 0; i < bombs.size(); ++i)
        for (GridCoord cell : model::BombRange(grid, bombs[i].cell, 1, 1))
            for (BlockType type : grid.TakeAll(cell)) {
                ++wiped;
                if (model::IsSpecial(type)) bombs.push_back({cell, type});
            }
    return wiped;
}

// Converts between a rules grid and a scene of real cells in both directions, so that one position
// can be played on both and compared.
class RulesModelScene : public BoardFixture {
protected:
    // A board scene holding the blocks of `grid` (bombs on top of their stacks only).
    void BuildScene(const BoardGrid& grid) {
        // The mask starts with every cell present and loses the holes. It must be complete before
        // BuildBoard, and the blocks can only be stacked once the cells exist.
        BoolGrid mask(grid.Size(), grid.Size(), true);
        for (int x = 0; x < grid.Size(); ++x)
            for (int y = 0; y < grid.Size(); ++y)
                if (grid.IsHole({x, y})) mask.Set(x, y, false);
        BuildBoard(grid.Size(), mask);
        for (int x = 0; x < grid.Size(); ++x)
            for (int y = 0; y < grid.Size(); ++y) {
                const BoardGrid::Stack& stack = grid.StackAt({x, y});
                if (!stack.empty())
                    Stack(x, y, static_cast<int>(stack.size()), model::IsSpecial(stack.back()));
            }
    }

    // What the cells of the scene hold, read from the cells themselves.
    BoardGrid SceneGrid() const {
        // Reads the tiles and not board->Grid(), because that grid is itself one of the things
        // being compared. A missing tile stands for a hole.
        BoardGrid grid(board->Size);
        for (int x = 0; x < board->Size; ++x)
            for (int y = 0; y < board->Size; ++y) {
                const BoardTile* tile = board->GetTileAt(x, y);
                if (!tile)
                    grid.SetHole({x, y}, true);
                else
                    grid.SetStack({x, y}, tile->GetContentTypes());
            }
        return grid;
    }
};

// One drop and its outcome. The shape's origin cell goes to `at`, where y 0 is the first text row.
// A case in which nothing clears leaves both counts out.
struct DropCase {
    const char* name;
    std::vector<std::string_view> before;
    std::vector<CellSpec> shape;
    GridCoord at;
    std::vector<std::string_view> after;
    // Cells counted by the line clear, and blocks wiped out by bombs.
    int counted = 0;
    int wiped = 0;
};

// Without this operator gtest would print a failing parameter as raw bytes.
std::ostream& operator<<(std::ostream& os, const DropCase& c) {
    return os << c.name;
}

class RulesModelDropTest : public RulesModelScene, public ::testing::WithParamInterface<DropCase> {};

TEST_P(RulesModelDropTest, ModelAndSceneEndOnTheSameBoard) {
    const DropCase& c = GetParam();
    // Kept unchanged because the scene is built from it after the model has played on its own
    // copy.
    const BoardGrid before = Rows(c.before);

    BoardGrid grid = before;
    const model::Footprint footprint = FootprintOf(c.shape);
    int counted = 0;
    int wiped = 0;
    // Place is only called when the shape fits. A refused drop leaves the grid as it was, so the
    // expected board of such a case equals its starting board.
    const bool fits = model::CanPlace(grid, footprint.cells, c.at);
    if (fits) {
        const model::TouchedLines lines = model::Place(grid, footprint, c.at);
        // Only the rows and columns the shape touched are searched. FindClears measures them all
        // before ApplyClear takes anything away, so a row cannot lower the count of a column
        // crossing it.
        model::ClearResult clear =
            model::ApplyClear(grid, model::FindClears(grid, lines.rows, lines.columns));
        counted = clear.countedCells;
        wiped = Detonate(grid, std::move(clear.specials));
    }
    EXPECT_EQ(grid, Rows(c.after));
    EXPECT_EQ(counted, c.counted);
    EXPECT_EQ(wiped, c.wiped);

    BuildScene(before);
    // An assertion, since comparing results means nothing if the two sides begin on different
    // boards.
    ASSERT_EQ(board->Grid(), before) << "the board's rules grid follows every block added";
    Shape* shape = NewShape(c.shape);
    Drop(shape, c.at.x, c.at.y);
    EXPECT_EQ(shape->isPlaced, fits);
    EXPECT_EQ(SceneGrid(), grid) << "the scene's cells hold what the model says";
    EXPECT_EQ(board->Grid(), grid) << "the board's rules grid follows every block removed";
    EXPECT_EQ(board->NumberOfClearedLineTiles(), counted);
    EXPECT_EQ(board->NumberOfClearedSpecialTiles(), wiped);
    EXPECT_EQ(board->NumberOfPlacedTiles(), grid.BlockCount());
}

// A line loses as many layers as its lowest stack has, and counts its cells once for each layer.
// In the first case 2, 3 and the dropped 1 lose one layer, giving 3. In the case measuring both
// tables, row 0 loses one layer (3) and column 2 loses two (6), giving 9. Layers go from the
// bottom, so a bomb on a stack of 2 survives a one-layer clear. In the last case the row's bomb
// catches a second one, which takes three more blocks: 4 wiped.
const DropCase DropCases[] = {
    {"TheLowestStackOfARowDecides", {"23.", "...", "..."}, {{{0, 0}, 1}}, {2, 0}, {"12.", "...", "..."}, 3},
    {"TwoLayersGo", {"23.", "...", "..."}, {{{0, 0}, 2}}, {2, 0}, {".1.", "...", "..."}, 6},
    {"ACrossingIsCountedByTheRowAndAgainByTheColumn",
     {"11.", "..1", "..1"},
     {{{0, 0}, 1}},
     {2, 0},
     {"...", "...", "..."},
     6},
    {"BothTablesAreMeasuredBeforeAnythingGoes",
     // Row 0 loses one layer, column 2 two: its lowest stack before the row went.
     {"21.", "..3", "..2"},
     {{{0, 0}, 2}},
     {2, 0},
     {"1..", "..1", "..."},
     9},
    {"HolesNeverKeepALineOpen", {"1#.", "...", "..."}, {{{0, 0}, 1}}, {2, 0}, {".#.", "...", "..."}, 2},
    {"ALineWithAnEmptyCellStays", {"1..", "...", "..."}, {{{0, 0}, 1}}, {2, 0}, {"1.1", "...", "..."}, 0},
    {"AShapeOverABlockDoesNotLand",
     {"1..", "...", "..."},
     {{{0, 0}, 1}, {{1, 0}, 1}},
     {0, 0},
     {"1..", "...", "..."},
     0},
    {"AShapeOverAHoleDoesNotLand",
     {".#.", "...", "..."},
     {{{0, 0}, 1}, {{1, 0}, 1}},
     {0, 0},
     {".#.", "...", "..."},
     0},
    {"AShapePastTheEdgeDoesNotLand",
     {"...", "...", "..."},
     {{{0, 0}, 1}, {{1, 0}, 1}},
     {2, 1},
     {"...", "...", "..."},
     0},
    {"ABombInACompletedRowWipesItsRangeWhateverTheHeights",
     {"111.", "..3.", "....", "...."},
     {{{0, 0}, 1, true}},
     {3, 0},
     {"....", "....", "....", "...."},
     4,
     3},
    {"ABombAboveTheClearedLayersStays",
     {"B11.", "....", "....", "...."},
     {{{0, 0}, 1}},
     {3, 0},
     {"A...", "....", "....", "...."},
     4},
    {"ABombCaughtInABlastGoesOffToo",
     {"1A1.", "..A1", "...2", "...."},
     {{{0, 0}, 1}},
     {3, 0},
     {"....", "....", "....", "...."},
     4,
     4},
};
// The case names become part of the test names, where gtest accepts only letters, digits and
// underscores and wants each name once.
INSTANTIATE_TEST_SUITE_P(Table, RulesModelDropTest, ::testing::ValuesIn(DropCases),
                         [](const auto& info) { return std::string(info.param.name); });

class RulesModelTurnTest : public RulesModelScene {};

TEST_F(RulesModelTurnTest, FourQuarterTurnsGiveBackTheStartOnTheModelAndTheScene) {
    // Holes, mixed heights and a bomb, with no symmetry that could hide a wrong remap.
    const BoardGrid start = Rows({"1#2.", "..A.", "3...", "...#"});
    // One turn is checked against a board written by hand, because four turns would return to the
    // start even with left and right exchanged. The 1 at (0, 0) goes to (0, 3), the first cell of
    // the last row.
    EXPECT_EQ(start.Turned(TurnDirection::Left), Rows({"...#", "2A..", "#...", "1.3."}))
        << "(a, b) goes to (b, Size-1-a) on a Left turn";
    // Built once for both directions: the four left turns bring the scene back to the start, from
    // where the right turns begin.
    BuildScene(start);
    for (TurnDirection dir : {TurnDirection::Left, TurnDirection::Right}) {
        BoardGrid turned = start;
        for (int turn = 1; turn <= 4; ++turn) {
            turned = turned.Turned(dir);
            board->Rotate(dir);
            // Lets the turn animation finish, as the next line insists, before the cells are read.
            engine.Advance(2.1);
            ASSERT_FALSE(board->IsRotating());
            EXPECT_EQ(SceneGrid(), turned) << "turn " << turn;
            EXPECT_EQ(board->Grid(), turned) << "turn " << turn;
        }
        EXPECT_EQ(turned, start);
    }
    EXPECT_EQ(start.Turned(TurnDirection::Left).Turned(TurnDirection::Right), start);
    // The second offset is at the limits of int, where plain negation fails: the opposite of
    // INT_MIN does not fit. It too must come back unchanged.
    for (GridCoord offset : {GridCoord{2, -1}, GridCoord{INT_MIN, INT_MAX}}) {
        GridCoord turned = offset;
        for (int turn = 0; turn < 4; ++turn)
            turned = model::TurnOffset(TurnDirection::Right, turned);
        EXPECT_EQ(turned, offset) << "a shape offset comes back after four turns too";
    }
}

TEST(RulesModelTest, DamagedSizesAndOffsetsAreRefusedWithoutOverflow) {
    // A size that cannot be used gives an empty grid, with no exception and no huge allocation.
    EXPECT_EQ(BoardGrid(INT_MAX).Size(), 0);
    EXPECT_EQ(BoardGrid(-3).Size(), 0);

    BoardGrid grid = Rows({"...", ".#.", "..."});
    // Copied before the Place calls, so the blast range checks further down do not depend on what
    // those did to the grid.
    const BoardGrid untouched = grid;
    // The last list mixes a good cell with an impossible one, and one bad cell must be enough to
    // refuse the shape. Wrapping sums would be treacherous here: INT_MIN + INT_MIN becomes 0 in 32
    // bits and would pass for a valid row.
    const std::vector<std::vector<GridCoord>> hostile = {
        {{INT_MIN, 0}}, {{0, INT_MIN}}, {{INT_MAX, INT_MAX}}, {{0, 0}, {INT_MIN, INT_MIN}}};
    for (const std::vector<GridCoord>& offsets : hostile)
        for (GridCoord origin : {GridCoord{0, 0}, GridCoord{INT_MAX, INT_MIN}, GridCoord{2, 2}}) {
            EXPECT_FALSE(model::CanPlace(grid, offsets, origin));
            EXPECT_FALSE(model::CanPlaceInAnyTurn(grid, offsets, origin));
            // Place is called although CanPlace refused, and with no stacks for the cells, so it
            // has to cope with both.
            model::Footprint footprint{offsets, {}};
            const model::TouchedLines lines = model::Place(grid, footprint, origin);
            // Only the in-board cells of a hostile list can be touched.
            for (int y : lines.rows)
                EXPECT_TRUE(y >= 0 && y < 3);
        }
    // The sum is what counts, not its parts. INT_MAX + 1 is no cell, while INT_MAX + (INT_MIN + 2)
    // is exactly 1 and lies on the board.
    EXPECT_FALSE(grid.CellAt({INT_MAX, 0}, {1, 0}));
    EXPECT_EQ(grid.CellAt({INT_MAX, 1}, {INT_MIN + 2, 0}), (GridCoord{1, 1}));

    EXPECT_EQ(model::BombRange(untouched, {1, 1}, INT_MAX, INT_MAX).size(), 8u) << "the board minus its hole";
    // A centre off the board reaches nothing, however large the range, and neither does a negative
    // range.
    EXPECT_TRUE(model::BombRange(untouched, {INT_MIN, INT_MAX}, INT_MAX, INT_MAX).empty());
    EXPECT_TRUE(model::BombRange(untouched, {1, 1}, -1, 1).empty());
    EXPECT_EQ(model::BombRange(untouched, {0, 0}, 1, 1), (std::vector<GridCoord>{{0, 0}, {0, 1}, {1, 0}}))
        << "x-major, holes left out";

    std::string error;
    // Row 1, counted from zero, has three cells where the first has two. A refused text gives a
    // grid of size 0 and an error naming the row or the character.
    EXPECT_EQ(BoardGrid::FromRows({"..", "..."}, &error).Size(), 0);
    EXPECT_NE(error.find("row 1"), std::string::npos) << error;
    EXPECT_EQ(BoardGrid::FromRows({"x.", ".."}, &error).Size(), 0);
    EXPECT_NE(error.find("'x'"), std::string::npos) << error;
}

TEST_F(RulesModelTurnTest, ABoardSizeTheModelCannotHoldLeavesAnEmptyBoard) {
    engine::LogCapture log;
    // This test creates its board by hand instead of through BuildBoard, so it registers the tile
    // templates itself.
    RegisterTileTemplates(engine.resources());
    board = engine::GameObject::Create("Board")->AddComponent<Board>();
    board->Size = INT_MAX;
    board->Init();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cannot be built"));
    // Init puts the public Size back to 0, so loops running up to Size visit no cell.
    EXPECT_EQ(board->Size, 0);
    EXPECT_FALSE(board->IsInside(0, 0));
    EXPECT_FALSE(board->CanPlaceShapeAt(*NewShape({{{0, 0}}}), {0, 0}));
}

} // namespace
