// The board's cells, placement, stacks, counters, layer colours and plate colours.

#include "BoardTestSupport.h"

#include "engine/physics/Physics2D.h"
#include "engine/physics/Ray.h"
#include "engine/platform/Log.h"
#include "progression/Style.h"
#include "progression/StyleData.h"
#include "progression/StyleManager.h"

using namespace tessara;
using namespace tessara::testing;

namespace {

class BoardTest : public BoardFixture {};

// A 3 x 3 board with a hole in the middle.
BoolGrid Ring() {
    BoolGrid mask(3, 3, true);
    mask(1, 1) = false;
    return mask;
}

} // namespace

// Checks that a hole in the mask gives a null tile and no object, while the other cells keep their
// grid coordinates.
TEST_F(BoardTest, BuildsOneCellPerExistingSlotCentredOnTheBoard) {
    BuildBoard(3, Ring());
    EXPECT_EQ(board->GetTileAt(1, 1), nullptr);
    int cells = 0;
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y)
            if (BoardTile* tile = board->GetTileAt(x, y)) {
                ++cells;
                EXPECT_EQ(tile->xPos, x);
                EXPECT_EQ(tile->yPos, y);
            }
    EXPECT_EQ(cells, 8);
    EXPECT_EQ(board->transform().childCount(), 8) << "no cell object may exist in a hole";

    BoardTile* topLeft = board->GetTileAt(0, 0);
    EXPECT_EQ(topLeft->gameObject().name, "Cell 0x0");
    // The middle index of a 3 x 3 board is 1, so column 0 is at (0 - 1) * 1.5 = -1.5. Row 0 is at
    // +1.5 because y grows downwards in the grid but upwards in the scene.
    EXPECT_EQ(topLeft->transform().localPosition(), (engine::Vec3{-1.5f, 1.5f, 0}));
    EXPECT_EQ(topLeft->transform().localScale(), (engine::Vec3{1.5f, 1.5f, 1.5f}));
    EXPECT_EQ(board->GetTileAt(2, 1)->transform().localPosition(), (engine::Vec3{1.5f, 0, 0}));

    board->Init();
    EXPECT_EQ(board->transform().childCount(), 8) << "a second Init builds nothing";
}

TEST_F(BoardTest, ARayAlongTheDepthAxisFindsTheCellUnderAPointOfTheTiltedBoard) {
    BuildBoard(4);
    board->transform().SetLocalEulerAngles({-50, 0, 45});
    // Only colliders on layer 8 can be hit.
    const int cellLayerMask = 1 << 8;
    for (GridCoord cell : {GridCoord{0, 0}, GridCoord{3, 1}, GridCoord{2, 3}}) {
        BoardTile* tile = board->GetTileAt(cell.x, cell.y);
        // The ray starts 10 units in front of the cell along the world's depth axis, not the
        // board's own, so it meets the tilted plate at an angle.
        const engine::Vec3 above = tile->transform().position() - engine::Vec3::Forward() * 10.0f;
        engine::RaycastHit2D hit = engine::Physics2D::Raycast(engine::Ray{above, engine::Vec3::Forward()},
                                                              engine::Physics2D::Infinity, cellLayerMask);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.gameObject()->GetComponent<BoardTile>(), tile);
    }
}

TEST_F(BoardTest, PlatesFollowTheCheckerboardOfTheGridPositions) {
    BuildBoard(3);
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y)
            EXPECT_EQ(board->GetTileAt(x, y)->PlateColor(), (x + y) % 2 == 0 ? TestPlate1 : TestPlate2);

    BoardTile* tile = board->GetTileAt(0, 1);
    tile->Highlight();
    EXPECT_EQ(tile->PlateColor(), tile->highlightColor);
    tile->NegativeHighlight();
    EXPECT_EQ(tile->PlateColor(), tile->negativeHighlightColor);
    tile->ResetColor();
    // 0 + 1 is odd, so the cell must return to the second plate colour. ResetColor has to restore
    // the colour of the cell's own position, whatever highlight was shown last.
    EXPECT_EQ(tile->PlateColor(), TestPlate2);
}

// A drop is all or nothing: one bad cell must leave the counters as they were, with no half of the
// domino on the board.
TEST_F(BoardTest, DropSucceedsOnlyWhenEveryBaseCellLandsOnAnEmptyExistingCell) {
    struct Case {
        const char* what;
        GridCoord origin;
        bool placed;
    };
    // A horizontal domino (origin and the cell to its right) on the ring board with (2, 2) occupied.
    const Case cases[] = {
        {"inside and empty", {0, 0}, true},
        {"one cell past the right edge", {2, 0}, false},
        {"one cell on the hole", {0, 1}, false},
        {"one cell on an occupied cell", {1, 2}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BuildBoard(3, Ring());
        Stack(2, 2, 1);
        Shape* domino = NewShape({{{0, 0}}, {{1, 0}}});
        // Already includes the block from Stack, so a successful drop adds the domino's two. Stack
        // does not count as a placed shape, which is why NumberOfShapesPlaced stays 0 in the
        // refused cases.
        const int before = board->NumberOfPlacedTiles();
        Drop(domino, c.origin.x, c.origin.y);
        EXPECT_EQ(domino->isPlaced, c.placed);
        EXPECT_EQ(board->NumberOfPlacedTiles(), before + (c.placed ? 2 : 0));
        EXPECT_EQ(board->NumberOfShapesPlaced(), c.placed ? 1 : 0);
        // Clears the scene so that the next case builds its board from nothing.
        engine.world().DestroyAll();
    }
}

TEST_F(BoardTest, RotatingCheckFindsAQuarterTurnThatFits) {
    BuildBoard(3);
    // An L: origin, right neighbour, and the cell below the origin. In the bottom-right corner only
    // the half turn (-x, -y) keeps it on the board.
    Shape* corner = NewShape({{{0, 0}}, {{1, 0}}, {{0, 1}}});
    EXPECT_FALSE(board->CanPlaceShapeAt(*corner, {2, 2}));
    // The half turn puts the two arms on (1, 2) and (2, 1). Each other turn sends at least one arm
    // to x = 3 or y = 3, off the board.
    EXPECT_TRUE(board->CanPlaceRotatingShapeAt(*corner, {2, 2}));
    // Blocks one arm of the only turn that fits, so no turn is left.
    Stack(1, 2, 1);
    EXPECT_FALSE(board->CanPlaceRotatingShapeAt(*corner, {2, 2}))
        << "(1, 2) is taken, (2, 1) alone is not enough";
}

TEST_F(BoardTest, PlacementAdoptsTheShapesStacksAndReportsIt) {
    BuildBoard(4);
    MessageLog<Events::ShapePlacedMessage> placed;
    Shape* raised = NewShape({{{0, 0}, 3}, {{1, 0}, 1}});
    // Copied before the drop, because the blocks then pass from the shape to the cell.
    std::vector<TileContent*> expected = *raised->GetTilesAt(0, 0);
    Shape* reported = nullptr;
    engine::Connection onShapePlaced = board->OnShapePlaced.Connect([&](Shape* s) { reported = s; });

    Drop(raised, 1, 1);

    BoardTile* cell = board->GetTileAt(1, 1);
    ASSERT_EQ(cell->StackSize(), 3);
    EXPECT_EQ(cell->Contents(), expected) << "the cell holds the shape's own blocks, bottom first";
    for (int i = 0; i < 3; ++i) {
        TileContent* block = cell->Contents()[static_cast<std::size_t>(i)];
        EXPECT_EQ(block->transform().parent(), &cell->transform());
        // Each block sits 0.3 nearer the viewer than the one below it, so the third is at z =
        // -0.6.
        EXPECT_EQ(block->transform().localPosition(), (engine::Vec3{0, 0, -0.3f * static_cast<float>(i)}));
        EXPECT_EQ(block->ParentTile(), cell);
    }
    EXPECT_EQ(StackAt(2, 1), 1);
    // Counts blocks and not cells: a stack of three and a single make four.
    EXPECT_EQ(board->NumberOfPlacedTiles(), 4);
    EXPECT_TRUE(raised->isPlaced);
    EXPECT_EQ(reported, raised);
    // A placement is announced twice, by the board's own signal and by a global message, and each
    // must carry the same shape.
    ASSERT_EQ(placed.received.size(), 1u);
    EXPECT_EQ(placed.received[0].shape, raised);
}

TEST_F(BoardTest, RemovingTheBottomBlockDropsAndReindexesTheRest) {
    BuildBoard(3);
    Stack(0, 0, 3);
    BoardTile* cell = board->GetTileAt(0, 0);
    const std::vector<TileContent*> before = cell->Contents();
    std::vector<TileContent*> reported;
    engine::Connection onContentRemoved = cell->OnContentRemoved.Connect(
        [&](const std::vector<TileContent*>& removed, BoardTile*) { reported = removed; });

    TileContent* removed = cell->RemoveContentItem();

    EXPECT_EQ(removed, before[0]);
    EXPECT_EQ(reported, std::vector<TileContent*>{before[0]});
    ASSERT_EQ(cell->StackSize(), 2);
    EXPECT_EQ(cell->Contents()[0], before[1]);
    // The layer indices are corrected at once, while the positions follow over time and are
    // checked only after the wait.
    EXPECT_EQ(cell->Contents()[0]->layerIndex, 0);
    EXPECT_EQ(cell->Contents()[1]->layerIndex, 1);
    EXPECT_EQ(board->NumberOfPlacedTiles(), 2);
    engine.Advance(0.5);
    EXPECT_EQ(cell->Contents()[0]->transform().localPosition(), (engine::Vec3{0, 0, 0}));
    // This block was at -0.6 as the third of the stack and has come down one step.
    EXPECT_EQ(cell->Contents()[1]->transform().localPosition(), (engine::Vec3{0, 0, -0.3f}));

    EXPECT_EQ(board->GetTileAt(1, 1)->RemoveContentItem(), nullptr) << "an empty cell has nothing to give";
}

// The message follows each removal report that finds the board empty, not the change from filled
// to empty. A receiver must therefore cope with getting it twice in a row.
TEST_F(BoardTest, EveryReportThatLeavesTheBoardEmptyPublishesBoardEmptied) {
    BuildBoard(3);
    MessageLog<Events::BoardEmptiedMessage> emptied;
    Stack(0, 0, 2);
    Stack(2, 2, 1);

    board->GetTileAt(0, 0)->RemoveAllContent();
    EXPECT_TRUE(emptied.received.empty()) << "one block is still on the board";
    board->GetTileAt(2, 2)->RemoveContentItem();
    EXPECT_EQ(emptied.received.size(), 1u);
    EXPECT_TRUE(board->IsEmpty());
    board->GetTileAt(1, 1)->RemoveAllContent();
    EXPECT_EQ(emptied.received.size(), 2u) << "an empty report on an empty board says so again";
}

TEST_F(BoardTest, GameOverEmptiesTheBoardAndGreysTheBlocksWhereTheyStand) {
    BuildBoard(3);
    MessageLog<Events::BoardEmptiedMessage> emptied;
    Stack(0, 0, 2);
    Stack(1, 2, 1, true);
    // These pointers are fetched before the game over, since afterwards the cells no longer hold
    // the blocks.
    TileContent* regular = board->GetTileAt(0, 0)->Contents()[1];
    TileContent* bomb = board->GetTileAt(1, 2)->Contents()[0];
    const engine::Color bombColor = bomb->Color();

    board->PlayGameOver(0.5f);
    // Just past the 0.5 seconds handed to PlayGameOver, so the greying has finished.
    engine.Advance(0.6);

    EXPECT_TRUE(board->IsEmpty());
    EXPECT_FALSE(emptied.received.empty());
    EXPECT_EQ(regular->Color(), engine::Color::Grey());
    EXPECT_EQ(bomb->Color(), bombColor) << "a bomb keeps its own colours";
    // Emptying the board only takes the blocks out of its cells; the objects themselves must live
    // on.
    EXPECT_TRUE(regular->IsAlive()) << "the greyed blocks stay visible";
}

TEST_F(BoardTest, LayerColoursBlendTowardsTheNextLayerAndWrapOnce) {
    BuildBoard(3);
    const auto colors = TestLayerColors();
    EXPECT_EQ(board->GetColorByLayer(1), colors[1]);
    // There are four colours, so layers 4 to 7 map to 0 to 3.
    EXPECT_EQ(board->GetColorByLayer(4), colors[0]) << "one wrap: layer n is layer 0";

    // Ten steps of 0.05 make a blend of one half. The steps only move the percentage;
    // GenerateColorList then works out the blended colours that GetColorByLayer returns.
    for (int i = 0; i < 10; ++i)
        board->ChangeColorPercentage();
    board->GenerateColorList();
    // Half way from each colour to the next; the last blends towards the first.
    EXPECT_TRUE(ColorNear(board->GetColorByLayer(0), {0.5f, 0.5f, 0, 1}));
    EXPECT_TRUE(ColorNear(board->GetColorByLayer(3), {1, 0.5f, 0, 1}));
    // The wrap reads the blended list, so layer 4 matches the new colour of layer 0 and not the
    // original one.
    EXPECT_TRUE(ColorNear(board->GetColorByLayer(4), {0.5f, 0.5f, 0, 1}));

    // Captures the log so that the expected error can be checked.
    engine::LogCapture log;
    EXPECT_EQ(board->GetColorByLayer(-1), engine::Color::White());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Cannot have a negative layer!"));
    // 8 - 4 = 4 is still past the last colour, so the fallback is white.
    EXPECT_EQ(board->GetColorByLayer(8), engine::Color::White()) << "no second wrap";
}

TEST_F(BoardTest, StackedBlocksTakeTheirLayerColoursWhenTheStyleChanges) {
    BuildBoard(3);
    Stack(1, 0, 3);
    const std::vector<engine::Color> style{{0, 0, 0, 1}, {0.25f, 0.25f, 0.25f, 1}};
    // The plate colours are passed in swapped order, so the checks below can tell new plates from
    // old ones.
    board->ApplyColors(style, TestPlate2, TestPlate1);
    // Blocks fade to their new colours, so they are compared only once the fade is over.
    engine.Advance(0.6);

    const auto& blocks = board->GetTileAt(1, 0)->Contents();
    EXPECT_EQ(blocks[0]->Color(), style[0]);
    EXPECT_EQ(blocks[1]->Color(), style[1]);
    EXPECT_EQ(blocks[2]->Color(), style[0]) << "layer 2 wraps to the first colour";
    EXPECT_EQ(board->GetTileAt(0, 0)->PlateColor(), TestPlate2);
    EXPECT_EQ(board->GetTileAt(1, 0)->PlateColor(), TestPlate1);
}

TEST_F(BoardTest, SpecialRegistryFollowsTheBombs) {
    BuildBoard(3);
    // Clearing with no bombs present must be harmless and must not push the block count below
    // zero.
    board->ClearAllSpecialTiles();
    EXPECT_FALSE(board->HasSpecialTiles()) << "nothing to do on a board without special cells";
    EXPECT_EQ(board->NumberOfPlacedTiles(), 0);

    // With the last argument true the top block is a bomb and the one beneath it is regular.
    Stack(0, 0, 2, true);
    EXPECT_TRUE(board->HasSpecialTiles());
    EXPECT_TRUE(board->GetTileAt(0, 0)->HasSpecialContent());

    board->GetTileAt(0, 0)->RemoveAllSpecialContent();
    // Removing the last bomb must also take the cell out of the board's registry, or
    // HasSpecialTiles would stay true.
    EXPECT_FALSE(board->HasSpecialTiles());
    EXPECT_EQ(StackAt(0, 0), 1) << "the regular block under the bomb stays";
    EXPECT_EQ(board->NumberOfPlacedTiles(), 1);
}

TEST_F(BoardTest, FollowsTheSelectedStyleUntilItIsDestroyed) {
    // The style manager is global, so the test starts from a reset one and resets it again at the
    // end.
    StyleManager::ResetForTests();
    const auto& styles = StyleManager::AvailableStyles();
    ASSERT_GE(styles.size(), 2u);
    StyleManager::SelectStyle(styles[0]);
    // With false the board takes its colours from the selected style instead of the test colours,
    // as the next checks show.
    BuildBoard(3, std::nullopt, false);
    const StyleData& first = styles[0]->Data();
    EXPECT_EQ(board->GetTileAt(0, 0)->PlateColor(), first.BoardTileColor1());
    EXPECT_EQ(board->GetTileAt(1, 0)->PlateColor(), first.BoardTileColor2());
    Stack(2, 2, 1);

    StyleManager::SelectStyle(styles[1]);
    const StyleData& second = styles[1]->Data();
    engine.Advance(0.6);
    EXPECT_EQ(board->GetTileAt(0, 0)->PlateColor(), second.BoardTileColor1());
    // No blend step has been made, so the bottom block shows the style's first layer colour
    // unmixed.
    EXPECT_TRUE(ColorNear(board->GetTileAt(2, 2)->Contents()[0]->Color(), second.ColorsByLayer()[0]));

    engine::GameObject::Destroy(&board->gameObject());
    // Runs a step after Destroy so that the board is really gone before the next style change is
    // sent out.
    engine.Step(0.1f);
    StyleManager::SelectStyle(styles[0]); // must not reach the destroyed board
    StyleManager::ResetForTests();
}
