// Quarter turns of the board: the grid remap, the animation and what is refused while it runs.

#include "BoardTestSupport.h"

using namespace tessara;
using namespace tessara::testing;

namespace {

// Runs every test on a fresh 4 x 4 board and logs in turns each direction the board reports, so a
// test can check which turns were really carried out.
class BoardRotationTest : public BoardFixture {
protected:
    void SetUp() override {
        BuildBoard(4);
        // The isometric look: a tilt about x and a quarter diagonal about z.
        board->transform().SetLocalEulerAngles({-50, 0, 45});
        subscriptions.push_back(
            board->OnBoardRotated.Connect([this](TurnDirection dir) { turns.push_back(dir); }));
    }
    // Cells are 1.5 apart and centred, with y running downwards: slot (0, 0) is at local (-2.25,
    // 2.25) and slot (3, 3) at (2.25, -2.25). The result passes through the board's transform, so
    // it holds only for the rotation the board has at the time of the call.
    engine::Vec3 SlotWorldPosition(int x, int y) const {
        return board->transform().TransformPoint({1.5f * (x - 1.5f), 1.5f * (1.5f - y), 0});
    }
    std::vector<TurnDirection> turns;
    std::vector<engine::Connection> subscriptions;
};

::testing::AssertionResult Near(engine::Vec3 a, engine::Vec3 b) {
    if (engine::Vec3::Distance(a, b) < 1e-3f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " is not " << b;
}

} // namespace

TEST_F(BoardRotationTest, ATurnRemapsTheGridSoCellsSitWhereTheNewCoordinatesSay) {
    BoardTile* cell = board->GetTileAt(0, 1);
    // Taken before the turn, because turning changes the transform that SlotWorldPosition uses.
    // Slot (x, y) ends up at index x * 4 + y, which the loop below relies on.
    std::vector<engine::Vec3> slots;
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y)
            slots.push_back(SlotWorldPosition(x, y));

    board->Rotate(TurnDirection::Left);
    // With Size 4, (0, 1) goes to (1, 4 - 1 - 0) = (1, 3). This is checked before any time passes:
    // the grid is remapped at once and only the movement is animated.
    EXPECT_EQ(board->GetTileAt(1, 3), cell) << "(a, b) goes to (b, Size-1-a) on a Left turn";
    EXPECT_EQ(cell->xPos, 1);
    EXPECT_EQ(cell->yPos, 3);
    engine.Advance(2.1);
    EXPECT_FALSE(board->IsRotating());
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y)
            EXPECT_TRUE(Near(board->GetTileAt(x, y)->transform().position(),
                             slots[static_cast<std::size_t>(x * 4 + y)]))
                << "cell at (" << x << ", " << y << ")";

    board->Rotate(TurnDirection::Right);
    EXPECT_EQ(board->GetTileAt(0, 1), cell) << "a Right turn undoes a Left turn";
    // The second turn is reported although its animation has not been played, so listeners hear of
    // a turn when it is accepted.
    EXPECT_EQ(turns, (std::vector<TurnDirection>{TurnDirection::Left, TurnDirection::Right}));
}

TEST_F(BoardRotationTest, FourTurnsComeBackAndTurnsDuringTheAnimationOrWhileBlockedAreRefused) {
    BoardTile* cell = board->GetTileAt(2, 0);
    for (int i = 0; i < 4; ++i) {
        board->Rotate(TurnDirection::Right);
        engine.Advance(1.0);
        // Were this call accepted, the count below would be eight instead of four.
        board->Rotate(TurnDirection::Right); // still turning: ignored
        engine.Advance(1.1);
    }
    EXPECT_EQ(board->GetTileAt(2, 0), cell);
    EXPECT_EQ(board->CurrentRotation(), 0);
    EXPECT_EQ(board->NumberOfTimesRotated(), 4);

    board->BlockRotation();
    board->Rotate(TurnDirection::Left);
    EXPECT_EQ(board->NumberOfTimesRotated(), 4);
    board->UnblockRotation();
    board->Rotate(TurnDirection::Left);
    // The rotation counts Right turns modulo four, so one Left turn from 0 gives 3.
    EXPECT_EQ(board->CurrentRotation(), 3);
}

TEST_F(BoardRotationTest, WhileTurningNothingFitsAndNoPreviewIsShown) {
    Shape* single = NewShape({{{0, 0}}});
    // Leaves only column 3 of row 0 open, so holding the single block over (3, 0) completes a line
    // and produces a preview.
    FillRow(0, 1, {3});
    board->GetTileAt(3, 0)->HighlightShape(single);
    ASSERT_FALSE(board->PreviewedLines().empty());

    board->Rotate(TurnDirection::Left);
    EXPECT_TRUE(board->PreviewedLines().empty()) << "a turn removes the drag preview";
    EXPECT_FALSE(board->CanPlaceShapeAt(*single, {1, 1}));
    EXPECT_FALSE(board->CanPlaceRotatingShapeAt(*single, {1, 1}));
    board->GetTileAt(1, 1)->HighlightShape(single);
    EXPECT_EQ(board->HighlightedShape(), nullptr);
    Drop(single, 1, 1);
    EXPECT_FALSE(single->isPlaced);

    engine.Advance(2.1);
    // The Left turn moved row 0 to column 0, since (a, 0) goes to (0, 3 - a), so (1, 1) was empty
    // all along. The refusals above therefore came from the turn itself and end with it.
    EXPECT_TRUE(board->CanPlaceShapeAt(*single, {1, 1}));
}
