// Clearing full rows and columns, the counters and streak, the colour cycle, and the drag preview.

#include "BoardTestSupport.h"

using namespace tessara;
using namespace tessara::testing;

namespace {

// Fixture that logs clears in step: each OnLineCleared call adds one entry to both vectors, so
// equal indexes belong to the same clear.
class LineClearTest : public BoardFixture {
protected:
    // Records what OnLineCleared reported and the streak at that moment.
    void WatchClears() {
        subscriptions.push_back(board->OnLineCleared.Connect([this](int cells) {
            clears.push_back(cells);
            streakSeenByListener.push_back(board->CurrentStreak());
        }));
    }
    // Drops a single-cell shape with a stack of `height` at (x, y).
    void DropSingle(int x, int y, int height = 1) { Drop(NewShape({{{0, 0}, height}}), x, y); }

    std::vector<int> clears;
    std::vector<int> streakSeenByListener;
    // Keeps the connections for the length of the test. Declared after the vectors the listener
    // writes to, it is destroyed before them.
    std::vector<engine::Connection> subscriptions;
};

} // namespace

TEST_F(LineClearTest, AFullRowLosesAsManyLayersAsItsLowestStack) {
    struct Case {
        const char* what;
        std::vector<int> heights; // row 0, the last cell comes with the dropped shape
        std::vector<int> after;
        int counted;
    };
    // The lowest stack sets the number of layers removed from every cell. In the first case that
    // is 1, so 4 cells x 1 layer = 4 are counted and 1 + 2 = 3 blocks stay. In the second it is 2,
    // which gives 4 x 2 = 8 and leaves 1 + 1 = 2.
    const Case cases[] = {
        {"mixed heights clear one layer", {2, 3, 1, 1}, {1, 2, 0, 0}, 4},
        {"lowest stack 2 clears two layers", {2, 3, 2, 3}, {0, 1, 0, 1}, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BuildBoard(4);
        clears.clear();
        WatchClears();
        // Only three cells are stacked directly. The fourth height arrives with the dropped shape,
        // since it is the drop that completes the row and triggers the clear.
        for (int x = 0; x < 3; ++x)
            Stack(x, 0, c.heights[static_cast<std::size_t>(x)]);
        DropSingle(3, 0, c.heights[3]);
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(StackAt(x, 0), c.after[static_cast<std::size_t>(x)]) << "x = " << x;
        EXPECT_EQ(clears, std::vector<int>{c.counted});
        EXPECT_EQ(board->NumberOfClearedLineTiles(), c.counted);
        int left = 0;
        for (int v : c.after)
            left += v;
        EXPECT_EQ(board->NumberOfPlacedTiles(), left);
        // Removes this case's board so that the next one is built in an empty world.
        engine.world().DestroyAll();
    }
}

TEST_F(LineClearTest, ACrossingCellIsCountedByTheRowAndAgainByTheColumn) {
    BuildBoard(4);
    WatchClears();
    MessageLog<Events::LineClearedMessage> messages;
    // The list names the columns left empty, here the crossing cell that the drop will fill.
    FillRow(0, 1, {3});
    for (int y = 1; y < 4; ++y)
        Stack(3, y, 1);
    DropSingle(3, 0);

    // Seven blocks are on the board, but (3, 0) belongs to both lines, so the count is 4 + 4 = 8.
    EXPECT_EQ(clears, std::vector<int>{8}) << "2 x Size on a hole-free board";
    EXPECT_TRUE(board->IsEmpty());
    ASSERT_EQ(messages.received.size(), 1u);
    EXPECT_EQ(messages.received[0].lineTilesAmount, 8);
    EXPECT_EQ(messages.received[0].tilesAmount, 8);
    EXPECT_EQ(messages.received[0].board, board);
}

TEST_F(LineClearTest, HolesNeverMakeALineIncompleteAndAreNotCounted) {
    BoolGrid mask(4, 4, true);
    mask(1, 0) = false;
    BuildBoard(4, mask);
    WatchClears();
    // Starts above zero so that the reset can be seen. The row has three real cells, and 3 is less
    // than the board size of 4, which ends the streak even though a line was cleared.
    board->SetCurrentStreak(3);
    FillRow(0, 1, {3});
    DropSingle(3, 0);

    EXPECT_EQ(clears, std::vector<int>{3});
    EXPECT_TRUE(board->IsEmpty());
    EXPECT_EQ(board->CurrentStreak(), 0) << "fewer counted cells than Size do not continue the streak";
}

TEST_F(LineClearTest, AMoveWithoutAFullLineTouchesNothingAndEndsTheStreak) {
    BuildBoard(4);
    WatchClears();
    MessageLog<Events::LineClearedMessage> messages;
    board->SetCurrentStreak(5);
    // Column 1 stays empty as well, so the drop on column 3 still leaves the row one cell short.
    FillRow(0, 2, {1, 3});
    bool colorsChanged = false;
    engine::Connection onColorsChanged = board->OnColorsChanged.Connect([&] { colorsChanged = true; });

    DropSingle(3, 0);

    EXPECT_EQ(StackAt(0, 0), 2);
    EXPECT_EQ(StackAt(3, 0), 1);
    EXPECT_EQ(board->CurrentStreak(), 0);
    EXPECT_TRUE(clears.empty());
    EXPECT_TRUE(messages.received.empty());
    EXPECT_FALSE(colorsChanged);
    EXPECT_EQ(board->ColorChangePercentage(), 0) << "the colour cycle advances only on clearing moves";
}

TEST_F(LineClearTest, TheStreakGrowsAfterTheListenersHaveSeenTheOldOne) {
    BuildBoard(4);
    WatchClears();
    MessageLog<Events::LineClearedMessage> messages;
    for (int move = 0; move < 2; ++move) {
        // Each move clears four cells on a board of size 4, just enough to continue the streak.
        FillRow(2, 1, {0});
        DropSingle(0, 2);
    }
    EXPECT_EQ(streakSeenByListener, (std::vector<int>{0, 1}));
    ASSERT_EQ(messages.received.size(), 2u);
    // The message is sent after the increase, so it carries 1 and then 2 where the OnLineCleared
    // listener saw 0 and then 1. Code that needs the streak has to know which of the two it
    // listens to.
    EXPECT_EQ(messages.received[0].streak, 1);
    EXPECT_EQ(messages.received[1].streak, 2);
    EXPECT_EQ(board->CurrentStreak(), 2);
}

TEST_F(LineClearTest, ABombAmongTheClearedBlocksGoesOffAfterTheLinesAndCountsInTheMessage) {
    BuildBoard(4);
    MessageLog<Events::LineClearedMessage> messages;
    std::vector<int> special;
    engine::Connection onSpecialCleared =
        board->OnSpecialCleared.Connect([&](int amount) { special.push_back(amount); });
    // Row 0 with a bomb on (0, 0); around it (0, 1) holds 2 blocks and (1, 1) one.
    Stack(0, 0, 1, true);
    Stack(1, 0, 1);
    Stack(2, 0, 1);
    Stack(0, 1, 2);
    Stack(1, 1, 1);
    Stack(3, 3, 1);
    DropSingle(3, 0);

    // The blast counts two blocks from (0, 1) and one from (1, 1). With the row's four, that makes
    // the 7 in the message, while the line count stays at 4.
    EXPECT_EQ(special, std::vector<int>{3})
        << "the bomb's own cell and (1, 0) were already cleared by the row";
    ASSERT_EQ(messages.received.size(), 1u);
    EXPECT_EQ(messages.received[0].lineTilesAmount, 4);
    EXPECT_EQ(messages.received[0].tilesAmount, 7);
    EXPECT_EQ(board->NumberOfClearedSpecialTiles(), 3);
    EXPECT_TRUE(board->GetTileAt(0, 1)->IsVacant());
    EXPECT_EQ(board->NumberOfPlacedTiles(), 1) << "only (3, 3) outside the blast is left";
    EXPECT_FALSE(board->HasSpecialTiles());
}

TEST_F(LineClearTest, TheBlendReachesOneAfterTwentyClearingMovesAndTheTwentyFirstRotates) {
    BuildBoard(2);
    const std::vector<engine::Color> start = board->ColorsByLayer();
    int colorEvents = 0;
    engine::Connection onColorsChanged = board->OnColorsChanged.Connect([&] { ++colorEvents; });
    // Fills row 0 and calls the line check directly with that row and no columns, so no shape is
    // needed and each call counts as one clearing move.
    auto clearingMove = [&] {
        FillRow(0, 1);
        board->CheckForLines({0}, {});
    };
    for (int move = 0; move < 20; ++move)
        clearingMove();
    // Twenty moves bring the blend from 0 to 1, an average of 0.05 each; the tolerance allows for
    // floating-point rounding. The colour list itself has not moved yet.
    EXPECT_NEAR(board->ColorChangePercentage(), 1.0f, 1e-5f);
    EXPECT_EQ(board->ColorsByLayer(), start);
    EXPECT_EQ(board->GetColorByLayer(0), start[1])
        << "fully blended: each layer shows the next layer's colour";

    clearingMove();
    EXPECT_EQ(board->ColorChangePercentage(), 0);
    // The list shifts by one place and the first colour goes to the end. At blend 1 layer 0
    // already showed start[1]; after the shift start[1] is its own colour at blend 0, so nothing
    // visible changes.
    const std::vector<engine::Color> rotated{start[1], start[2], start[3], start[0]};
    EXPECT_EQ(board->ColorsByLayer(), rotated);
    EXPECT_EQ(board->GetColorByLayer(0), start[1]) << "the rotation does not make the colours jump";
    // One event per clearing move, the rotating one included: 20 + 1.
    EXPECT_EQ(colorEvents, 21);
}

TEST_F(LineClearTest, DragPreviewPulsesTheLayersADropWouldClear) {
    BuildBoard(4);
    // The row is two blocks high everywhere except the target cell, so a shape of height 1 can
    // clear min(2, 1) = 1 layer.
    FillRow(0, 2, {3});
    Shape* single = NewShape({{{0, 0}, 1}});
    BoardTile* target = board->GetTileAt(3, 0);

    target->HighlightShape(single);

    EXPECT_EQ(target->PlateColor(), target->highlightColor);
    // Index 0 is the bottom block of the stack and index 1 the one above it.
    const auto& stack = board->GetTileAt(0, 0)->Contents();
    EXPECT_TRUE(stack[0]->IsPlayingPreviewAnim()) << "the shape's height 1 limits the preview to one layer";
    EXPECT_FALSE(stack[1]->IsPlayingPreviewAnim());
    EXPECT_FLOAT_EQ(stack[1]->Color().a, 0.2f) << "the block above the cleared layer turns transparent";
    EXPECT_EQ(board->PreviewedLines().size(), 4u) << "column 3 is not full, only row 0 is previewed";

    // Hovering the same cell keeps the preview as it is.
    board->GetTileAt(0, 0)->ClearPreviewLine();
    target->HighlightShape(single);
    EXPECT_FALSE(stack[0]->IsPlayingPreviewAnim());

    // Moving to another cell replaces the whole preview.
    board->GetTileAt(3, 1)->HighlightShape(single);
    EXPECT_EQ(target->PlateColor(), TestPlate2);
    // The old preview has to be undone completely, both the pulse of the lower block and the
    // transparency of the upper one.
    EXPECT_FALSE(board->GetTileAt(1, 0)->Contents()[0]->IsPlayingPreviewAnim());
    EXPECT_EQ(board->GetTileAt(1, 0)->Contents()[1]->Color().a, 1.0f);
    EXPECT_TRUE(board->PreviewedLines().empty());
    EXPECT_EQ(board->GetTileAt(3, 1)->PlateColor(), board->GetTileAt(3, 1)->highlightColor);

    board->ResetHighlightedTiles();
    EXPECT_EQ(board->GetTileAt(3, 1)->PlateColor(), TestPlate1);
    // Resetting also forgets the hovered shape, not only the plate colours.
    EXPECT_EQ(board->HighlightedShape(), nullptr);
}

TEST_F(LineClearTest, AShapeThatDoesNotFitShowsOnlyTheNegativeHighlight) {
    BuildBoard(4);
    FillRow(0, 1, {2});
    Stack(3, 1, 1);
    // A vertical domino at (3, 0) would need the occupied (3, 1).
    Shape* domino = NewShape({{{0, 0}}, {{0, 1}}});
    board->GetTileAt(3, 0)->HighlightShape(domino);

    EXPECT_EQ(board->GetTileAt(3, 0)->PlateColor(), board->GetTileAt(3, 0)->negativeHighlightColor);
    // The shape is judged as a whole, so each of its cells on the board takes the negative tint.
    EXPECT_EQ(board->GetTileAt(3, 1)->PlateColor(), board->GetTileAt(3, 1)->negativeHighlightColor);
    EXPECT_TRUE(board->PreviewedLines().empty());
    EXPECT_FALSE(board->GetTileAt(0, 0)->Contents()[0]->IsPlayingPreviewAnim());
    // The shape is remembered even though it does not fit.
    EXPECT_EQ(board->HighlightedShape(), domino);

    // Hanging over the bottom edge: the cell outside the grid is skipped.
    board->GetTileAt(3, 3)->HighlightShape(domino);
    // The domino's second cell would be (3, 4), past the last row 3, so only (3, 3) can be tinted.
    EXPECT_EQ(board->GetTileAt(3, 3)->PlateColor(), board->GetTileAt(3, 3)->negativeHighlightColor);
    EXPECT_EQ(board->GetTileAt(3, 0)->PlateColor(), TestPlate2) << "the previous highlight is gone";
}
