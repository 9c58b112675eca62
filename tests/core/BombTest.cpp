// Bombs: their range, the preview of their blast, the effect with its chain reactions, the timing of
// the wipe-out and the fly-away, and the blast's end.

#include "BoardTestSupport.h"

using namespace tessara;
using namespace tessara::testing;

namespace {

// Sets off bombs on a small headless board and checks which blocks the blast takes, how they are
// counted and when they vanish. Every test builds the board before it stacks anything, because
// Stack takes its colours from the board. The blast is then started through ClearAllSpecialTiles
// or a completed row, or only previewed by highlighting a shape. Counts and empty cells are
// checked right after the trigger, while flight and destruction need the engine's time to advance.
// Objects expected to be destroyed are held as engine::Ref, which turns false where a raw pointer
// would dangle.
class BombTest : public BoardFixture {
protected:
    // Only the top block is looked at, so the result is null for an empty cell and also when a
    // regular block lies on top.
    BombTile* BombAt(int x, int y) {
        const auto& stack = board->GetTileAt(x, y)->Contents();
        return stack.empty() ? nullptr : dynamic_cast<BombTile*>(stack.back());
    }
    // Recounts the blocks cell by cell, skipping holes, as an independent check on the counter the
    // board keeps itself.
    int SumOfStacks() {
        int sum = 0;
        for (int x = 0; x < board->Size; ++x)
            for (int y = 0; y < board->Size; ++y)
                if (BoardTile* tile = board->GetTileAt(x, y)) sum += tile->StackSize();
        return sum;
    }
};

} // namespace

TEST_F(BombTest, RangeCoversTheThreeByThreeCellsThatExist) {
    struct Case {
        const char* what;
        GridCoord at;
        std::size_t cells;
        GridCoord first;
    };
    // The range is the 3x3 square cut off at the board's edge: for (2, 0) x runs 1 to 3 and y 0 to
    // 1, which gives 6 cells starting at (1, 0).
    const Case cases[] = {
        {"corner", {0, 0}, 4, {0, 0}},
        {"edge", {2, 0}, 6, {1, 0}},
        {"middle", {2, 2}, 9, {1, 1}},
        {"opposite corner", {4, 4}, 4, {3, 3}},
    };
    BuildBoard(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Stack(c.at.x, c.at.y, 1, true);
        BombTile* bomb = BombAt(c.at.x, c.at.y);
        ASSERT_NE(bomb, nullptr);
        // Stops the test on a wrong size, since front() on an empty range would be undefined.
        ASSERT_EQ(bomb->BoardTilesRange().size(), c.cells);
        EXPECT_EQ(bomb->BoardTilesRange().front(), board->GetTileAt(c.first.x, c.first.y))
            << "x-major from the lowest x";
        EXPECT_EQ(bomb->GetBoard(), board);
    }

    BoolGrid mask(5, 5, true);
    mask(1, 1) = false;
    // The first board has to go before BuildBoard creates another in the same engine; every tile
    // and bomb pointer taken so far is dead after this.
    engine.world().DestroyAll();
    BuildBoard(5, mask);
    Stack(2, 2, 1, true);
    EXPECT_EQ(BombAt(2, 2)->BoardTilesRange().size(), 8u) << "a hole is not in range";
}

TEST_F(BombTest, DetonatedBombWipesItsRangeAtOnceAndTheBlocksFlyAwayLater) {
    BuildBoard(5);
    Stack(2, 2, 2, true);
    Stack(1, 1, 3);
    Stack(3, 2, 1);
    Stack(4, 4, 1); // outside the range
    // Collected before the blast, while the cells still list their blocks: three from (1, 1), the
    // one under the bomb and the one on (3, 2). The bomb has its own handle because it ends at
    // another time.
    std::vector<TileContent*> wiped = board->GetTileAt(1, 1)->Contents();
    wiped.push_back(board->GetTileAt(2, 2)->Contents()[0]);
    wiped.push_back(board->GetTileAt(3, 2)->Contents()[0]);
    std::vector<engine::Ref<TileContent>> handles(wiped.begin(), wiped.end());
    engine::Ref<BombTile> bomb(BombAt(2, 2));
    std::vector<int> special;
    engine::Connection onSpecialCleared =
        board->OnSpecialCleared.Connect([&](int amount) { special.push_back(amount); });
    int blasts = 0;
    engine::Connection onAnimationStart = bomb->OnAnimationStart.Connect([&] { ++blasts; });

    board->ClearAllSpecialTiles();

    // The 5 leaves out the bomb that went off, yet the placed count drops by 6, from 7 to the
    // single block on (4, 4).
    EXPECT_EQ(special, std::vector<int>{5}) << "every block of the range, whatever its height";
    EXPECT_TRUE(board->GetTileAt(1, 1)->IsVacant());
    EXPECT_TRUE(board->GetTileAt(2, 2)->IsVacant());
    EXPECT_EQ(board->NumberOfPlacedTiles(), 1);
    EXPECT_FALSE(board->HasSpecialTiles());
    for (TileContent* block : wiped) {
        EXPECT_EQ(block->InitialColor(), engine::Color::Grey()) << "greyed at once";
        EXPECT_FALSE(block->IsRemoving());
    }

    // The steps add up to 0.75, 0.85, 1.25 and 2.25 s, so the first two straddle the start of the
    // flight at 0.8 s and the third passes the blast's end at 1.2 s.
    engine.Advance(0.75);
    for (auto& block : handles)
        EXPECT_FALSE(block->IsRemoving()) << "still standing before 0.8 s";
    EXPECT_EQ(blasts, 1);
    engine.Advance(0.1);
    for (auto& block : handles)
        EXPECT_TRUE(block->IsRemoving()) << "flying away after 0.8 s";
    EXPECT_FALSE(bomb->IsActivating());
    EXPECT_TRUE(bomb) << "the blast lasts 1.2 s";

    engine.Advance(0.4);
    EXPECT_FALSE(bomb) << "destroyed at the end of the blast";
    engine.Advance(1.0);
    for (auto& block : handles)
        EXPECT_FALSE(block) << "the flown blocks are gone";
}

TEST_F(BombTest, WipedBlocksFlyAwayEvenWhenTheBoardIsHiddenBeforeTheirFlight) {
    BuildBoard(5);
    Stack(2, 2, 1, true);
    Stack(1, 1, 3);
    const std::vector<TileContent*>& stack = board->GetTileAt(1, 1)->Contents();
    std::vector<engine::Ref<TileContent>> wiped(stack.begin(), stack.end());
    board->ClearAllSpecialTiles();
    // At 0.3 s the cells are already wiped but the flight is still pending, which is the moment
    // hiding the board could lose it.
    engine.Advance(0.3);
    // Something covers the game (the shop, say) within the 0.8 s before the fly-away.
    board->gameObject().SetActive(false);
    engine.Advance(3.0);
    for (auto& block : wiped)
        EXPECT_FALSE(block) << "a wiped block must not stay on a cell the board counts as empty";
}

TEST_F(BombTest, ChainedBombsEachReportTheirOwnBlocksOnce) {
    BuildBoard(5);
    // Bomb A on row 0 at (1, 0); bomb B at (2, 1) inside A's range; B's range reaches column 3.
    FillRow(0, 1, {1, 4});
    // A covers x 0 to 2 and y 0 to 1, so it reaches B but not (3, 2); only B's blast can take that
    // stack.
    Stack(1, 0, 1, true);
    Stack(2, 1, 2, true);
    Stack(0, 1, 1);
    Stack(3, 2, 2);
    Stack(4, 4, 1);
    std::vector<int> special;
    engine::Connection onSpecialCleared =
        board->OnSpecialCleared.Connect([&](int amount) { special.push_back(amount); });
    // Ten blocks are stacked, and the extra one is the block about to be dropped, so the count
    // starts from 11.
    const int before = board->NumberOfPlacedTiles() + 1;

    Drop(NewShape({{{0, 0}}}), 4, 0);

    // Row 0 goes first (5 cells). A then wipes (0, 1) and B's cell (2 blocks); B wipes (3, 2).
    ASSERT_EQ(special.size(), 2u);
    EXPECT_EQ(special[0], 2) << "B reports inside A's activation, before A";
    // One block from (0, 1) and two from B's cell, bomb included. The cells of row 0 are already
    // empty and are not counted again.
    EXPECT_EQ(special[1], 3);
    EXPECT_EQ(board->NumberOfClearedSpecialTiles(), 5);
    EXPECT_EQ(board->NumberOfClearedLineTiles(), 5);
    EXPECT_EQ(board->NumberOfPlacedTiles(), before - 10);
    EXPECT_EQ(board->NumberOfPlacedTiles(), SumOfStacks()) << "nothing counted twice or lost";
    EXPECT_EQ(SumOfStacks(), 1);
}

TEST_F(BombTest, PreviewReachingABombPulsesItsWholeRange) {
    BuildBoard(4);
    FillRow(0, 1, {1, 3});
    Stack(1, 0, 1, true);
    Stack(1, 1, 2);
    Stack(3, 3, 2); // outside the range
    // Cell (3, 0) is the only gap in row 0, so hovering a one-cell shape there previews a full row
    // that includes the bomb, without placing anything.
    board->GetTileAt(3, 0)->HighlightShape(NewShape({{{0, 0}}}));

    BombTile* bomb = BombAt(1, 0);
    EXPECT_TRUE(bomb->IsPlayingPreviewAnim());
    for (TileContent* block : board->GetTileAt(1, 1)->Contents())
        EXPECT_TRUE(block->IsPlayingPreviewAnim());
    EXPECT_FALSE(board->GetTileAt(3, 3)->Contents()[0]->IsPlayingPreviewAnim());

    board->ResetHighlightedTiles();
    EXPECT_FALSE(bomb->IsPlayingPreviewAnim());
    for (TileContent* block : board->GetTileAt(1, 1)->Contents())
        EXPECT_FALSE(block->IsPlayingPreviewAnim());
}
