/*
 * Plays the shape tray through simulated pointer and key input and checks the offered row, the
 * board and the tray's events. A typical test builds a board in a TrayScene, starts the tray with
 * chosen definitions, then drags with PickUp, DragOver, Release or DropOn and runs frames so that
 * the tray can react. TrayEvents is attached after StartTray, so it records what the test itself
 * causes and not the first fill. A parameterised suite covers the scan that greys unplayable
 * shapes, and the later tests cover turns, blocked input, overrides, style changes and developer
 * keys.
 */
#include "ShapeTrayTestScene.h"

#include "core/BaseInput.h"
#include "engine/platform/Log.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "progression/StyleManager.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tessara {
namespace {

using testing::TrayScene;

// Returns a bool so that it can sit inside EXPECT_TRUE. It measures the straight distance between
// the points, with a limit of 1e-3.
bool Near(engine::Vec3 a, engine::Vec3 b) {
    return engine::Vec3::Distance(a, b) < 1e-3f;
}

// Counts the tray's events.
struct TrayEvents {
    // The handlers capture this, so the object must stay where it was constructed: a copy or move
    // would leave them counting into the old one.
    explicit TrayEvents(ShapeTray& tray) {
        subscriptions.push_back(tray.OnShapeStartDragging.Connect([this] { ++started; }));
        subscriptions.push_back(tray.OnShapeStopDragging.Connect([this] { ++stopped; }));
        subscriptions.push_back(tray.OnNoMoreMoves.Connect([this] { ++noMoreMoves; }));
        // Stores the count at the moment of the event, which shows whether the tray had already
        // updated its row before telling its listeners.
        subscriptions.push_back(tray.OnShapeTrayChanged.Connect(
            [this, &tray](Shape*) { shapesSeenOnChange.push_back(tray.ShapeCount()); }));
    }
    int started = 0, stopped = 0, noMoreMoves = 0;
    // The number of offered shapes each OnShapeTrayChanged saw.
    std::vector<int> shapesSeenOnChange;
    // Declared last, so it is destroyed before the counters that the handlers write to.
    std::vector<engine::Connection> subscriptions;
};

TEST(ShapeTrayTest, DropOnAFreeCellPlacesTheShapeAndAnOccupiedOneSendsItBack) {
    TrayScene scene;
    scene.BuildBoard(8);
    scene.Stack(3, 3);
    scene.StartTray({TrayScene::Domino(), TrayScene::Domino(), TrayScene::Domino()});
    TrayEvents events(*scene.tray);
    Shape* shape = scene.tray->GetShapeAt(1);
    // Turns false once the shape is destroyed. After the successful drop the raw pointer must not
    // be followed any more, so the test asks this reference instead.
    engine::Ref<Shape> alive(shape);

    // Over (2, 3) the domino would cover the occupied (3, 3): a negative preview, and the drop fails.
    ASSERT_TRUE(scene.DragOver(1, {2, 3}));
    // The cell under the piece is highlighted even though the piece cannot be placed there.
    EXPECT_EQ(scene.board->HighlightedTile(), scene.board->GetTileAt(2, 3));
    EXPECT_EQ(scene.tray->DraggedShape(), shape);
    EXPECT_FLOAT_EQ(shape->transform().localScale().x, 1) << "dragged shapes show at full size";
    scene.Release();
    EXPECT_FALSE(scene.tray->IsDraggingShape());
    EXPECT_FALSE(shape->isPlaced);
    EXPECT_EQ(scene.board->HighlightedTile(), nullptr);
    // Gives the piece time to travel back to its slot before its position and scale are compared.
    scene.Frames(12);
    EXPECT_TRUE(Near(shape->transform().localPosition(), shape->initialPosition));
    EXPECT_FLOAT_EQ(shape->transform().localScale().x, scene.tray->shapeScale);
    EXPECT_EQ(scene.tray->ShapeCount(), 3);
    // The one placed tile is the block stacked at (3, 3) during setup; the failed drop added none.
    EXPECT_EQ(scene.board->NumberOfPlacedTiles(), 1);

    // The same shape dropped where both cells are free lands there and leaves the tray.
    ASSERT_TRUE(scene.DropOn(1, {5, 5}));
    EXPECT_EQ(scene.board->GetTileAt(5, 5)->StackSize(), 1);
    EXPECT_EQ(scene.board->GetTileAt(6, 5)->StackSize(), 1);
    EXPECT_EQ(scene.tray->ShapeCount(), 2);
    EXPECT_FALSE(alive) << "the emptied piece is destroyed";
    // Both drags count as started and stopped, the failed one too, but only the placement changed
    // the row: one event, seen with two shapes left.
    EXPECT_EQ(events.started, 2);
    EXPECT_EQ(events.stopped, 2);
    EXPECT_EQ(events.shapesSeenOnChange, std::vector<int>{2});
}

TEST(ShapeTrayTest, TheRowIsRefilledOnlyAfterItsLastShapeIsPlaced) {
    TrayScene scene;
    scene.BuildBoard(8);
    scene.StartTray({TrayScene::Dot(), TrayScene::Dot(), TrayScene::Dot()});
    TrayEvents events(*scene.tray);

    // Index 0 means the first shape still offered, not the first slot, so repeating it takes the
    // shapes from left to right.
    ASSERT_TRUE(scene.DropOn(0, {0, 0}));
    ASSERT_TRUE(scene.DropOn(0, {2, 0}));
    EXPECT_EQ(scene.tray->ShapeCount(), 1) << "a partial row stays as it is";
    // The last one sat in the third slot; the fresh row fills all three again before anyone hears.
    EXPECT_FLOAT_EQ(scene.tray->GetShapeAt(0)->initialPosition.x, scene.tray->SlotX(2));
    ASSERT_TRUE(scene.DropOn(0, {4, 0}));
    // The third drop empties the row, yet its listener sees 3 and never 0, because the refill
    // comes before the event.
    EXPECT_EQ(events.shapesSeenOnChange, (std::vector<int>{2, 1, 3}));
    ASSERT_EQ(scene.tray->ShapeCount(), 3);
    for (int i = 0; i < 3; ++i) {
        Shape* shape = scene.tray->GetShapeAt(i);
        EXPECT_TRUE(Near(shape->transform().localPosition(), {scene.tray->SlotX(i), 0, 1}));
        // Compares the last four characters, such as " - 1". This fits slot numbers of one digit.
        EXPECT_EQ(shape->gameObject().name.substr(shape->gameObject().name.size() - 4),
                  " - " + std::to_string(i + 1));
    }
    EXPECT_EQ(scene.board->NumberOfPlacedTiles(), 3);
}

TEST(ShapeTrayTest, SlotsSpreadEvenlyAndGetTheirBackgroundsOnce) {
    struct Case {
        int slots;
        float length;
        std::vector<float> xs;
    };
    // Slots run from minus half the length to plus half, trayLength / (slots - 1) apart: 12 / 3 =
    // 4 gives -6, -2, 2, 6. A single slot has no spacing to compute and sits at 0.
    for (const Case& c : {Case{3, 30, {-15, 0, 15}}, Case{1, 30, {0}}, Case{4, 12, {-6, -2, 2, 6}}}) {
        TrayScene scene;
        auto* tray = engine::GameObject::Create("ShapeTray")->AddComponent<ShapeTray>();
        tray->numberOfShapes = c.slots;
        tray->trayLength = c.length;
        for (int i = 0; i < c.slots; ++i)
            EXPECT_FLOAT_EQ(tray->SlotX(i), c.xs[static_cast<std::size_t>(i)]) << c.slots << " slots";
    }

    TrayScene scene;
    scene.BuildBoard(8);
    scene.StartTray({TrayScene::Dot(), TrayScene::Dot(), TrayScene::Dot()});
    // The first round looks at the starting row. The second looks again after three dots have
    // emptied that row and caused a refill.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 3; ++i) {
            // Background names count from 1, while slot indices count from 0.
            engine::Transform* bg = scene.tray->transform().Find("ShapeBackground" + std::to_string(i + 1));
            ASSERT_NE(bg, nullptr);
            EXPECT_TRUE(Near(bg->localPosition(), {scene.tray->SlotX(i), 0, 5}));
            EXPECT_TRUE(Near(bg->localScale(), {1.5f, 1.5f, 1}));
        }
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(scene.DropOn(0, {i, 7}));
    }
    int backgrounds = 0;
    // rfind with position 0 can match only at the start, so this is a prefix test, and each true
    // result adds 1. The tray's other children add nothing.
    for (engine::Transform* child : scene.tray->transform().children())
        backgrounds += child->gameObject().name.rfind("ShapeBackground", 0) == 0;
    EXPECT_EQ(backgrounds, 3) << "a refill reuses the backgrounds";
}

// Which shapes the scan keeps active on a prepared 3 x 3 board.
struct ScanCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    // Each cell not listed here is filled before the tray starts.
    std::vector<GridCoord> freeCells;
    std::vector<ShapeDataPtr> offers;
    // Entry i belongs to offer i, so both lists must have the same length.
    std::vector<bool> active;
    // How many times one scan raises OnNoMoreMoves.
    int noMoreMoves;
};

class ShapeTrayScanTest : public ::testing::TestWithParam<ScanCase> {};

TEST_P(ShapeTrayScanTest, ScanGreysWhatFitsNowhereAndReportsWhenNothingFits) {
    const ScanCase& c = GetParam();
    TrayScene scene;
    scene.BuildBoard(3);
    scene.FillAllBut(c.freeCells);
    scene.StartTray(c.offers);
    TrayEvents events(*scene.tray);
    scene.tray->ScanBoard();
    // Stops the test on a wrong count, because the loop below follows the pointer from GetShapeAt
    // for each expected entry.
    ASSERT_EQ(scene.tray->ShapeCount(), static_cast<int>(c.active.size()));
    for (std::size_t i = 0; i < c.active.size(); ++i)
        EXPECT_EQ(!scene.tray->GetShapeAt(static_cast<int>(i))->IsDeactivated(), c.active[i])
            << "shape " << i;
    EXPECT_EQ(events.noMoreMoves, c.noMoreMoves);
    // Every scan reports again.
    scene.tray->ScanBoard();
    EXPECT_EQ(events.noMoreMoves, 2 * c.noMoreMoves);
}

// Holds the function and not its result, so each Bar() in the table is a separate call.
const auto Bar = TrayScene::Bar3;
// With only (0, 0) and (2, 2) free, no line of three exists in either direction, so the bars are
// greyed and the event fires. One dot among the offers still fits, which is enough to keep the
// event silent while the bars stay grey.
INSTANTIATE_TEST_SUITE_P(
    ShapeTrayScan, ShapeTrayScanTest,
    ::testing::Values(
        // Only the middle column is free: a row of three fits after a quarter turn, so it stays playable.
        ScanCase{"OnlyAfterATurn", {{1, 0}, {1, 1}, {1, 2}}, {Bar(), Bar(), Bar()}, {true, true, true}, 0},
        ScanCase{"NothingFits", {{0, 0}, {2, 2}}, {Bar(), Bar(), Bar()}, {false, false, false}, 1},
        ScanCase{"OneFits", {{0, 0}, {2, 2}}, {Bar(), TrayScene::Dot(), Bar()}, {false, true, false}, 0}),
    [](const ::testing::TestParamInfo<ScanCase>& info) { return info.param.name; });

// The free middle column becomes the free middle row after a quarter turn, so the bars are
// playable before and after it. A scan that read the board halfway could wrongly grey them, so the
// request is kept as pending until the turn is over.
TEST(ShapeTrayTest, AScanDuringATurnWaitsForTheTurnToEnd) {
    TrayScene scene;
    scene.BuildBoard(3);
    scene.FillAllBut({{1, 0}, {1, 1}, {1, 2}});
    scene.StartTray({TrayScene::Bar3(), TrayScene::Bar3(), TrayScene::Bar3()});
    TrayEvents events(*scene.tray);

    scene.board->Rotate(TurnDirection::Left);
    scene.tray->ScanBoard();
    EXPECT_TRUE(scene.tray->IsScanPending());
    EXPECT_EQ(events.noMoreMoves, 0) << "a turn must not end the game";
    EXPECT_FALSE(scene.tray->GetShapeAt(0)->IsDeactivated());

    // rotateSpeed is used as a duration in seconds, and the extra 0.1 carries the clock safely
    // past the end of the turn.
    scene.engine().Advance(scene.board->rotateSpeed + 0.1);
    EXPECT_FALSE(scene.tray->IsScanPending());
    EXPECT_EQ(events.noMoreMoves, 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(scene.tray->GetShapeAt(i)->IsDeactivated());
}

TEST(ShapeTrayTest, TheDropRayFindsCellsByTheirNewPositionsAfterATurn) {
    TrayScene scene;
    scene.BuildBoard(4);
    scene.StartTray({TrayScene::Dot(), TrayScene::Dot(), TrayScene::Dot()});
    // The tile object survives the turn and changes its grid cell, so this pointer can tell
    // whether the drop reached the tile that moved.
    BoardTile* corner = scene.board->GetTileAt(0, 0);
    scene.board->Rotate(TurnDirection::Left); // (0, 0) goes to (0, 3)
    scene.engine().Advance(scene.board->rotateSpeed + 0.1);
    ASSERT_EQ(scene.board->GetTileAt(0, 3), corner);

    ASSERT_TRUE(scene.DropOn(0, {0, 3}));
    EXPECT_EQ(corner->StackSize(), 1);
    EXPECT_EQ(scene.board->NumberOfPlacedTiles(), 1);
}

TEST(ShapeTrayTest, AReleaseWhileBlockedIsFinishedOnlyAfterUnblocking) {
    TrayScene scene;
    scene.BuildBoard(8);
    scene.StartTray({TrayScene::Dot(), TrayScene::Dot(), TrayScene::Dot()});
    ASSERT_TRUE(scene.DragOver(0, {4, 4}));
    // Blocking starts in the middle of a drag. The release is not lost: the shape stays in hand,
    // and the first frame after unblocking completes the drop on (4, 4).
    scene.tray->BlockInput();
    scene.Release();
    scene.Frames(5);
    EXPECT_TRUE(scene.tray->IsDraggingShape());
    EXPECT_EQ(scene.board->NumberOfPlacedTiles(), 0);

    scene.tray->UnblockInput();
    scene.Frames(1);
    EXPECT_FALSE(scene.tray->IsDraggingShape());
    EXPECT_EQ(scene.board->GetTileAt(4, 4)->StackSize(), 1);
}

TEST(ShapeTrayTest, BlockedInputPicksNothingUp) {
    TrayScene scene;
    scene.BuildBoard(8);
    scene.StartTray({TrayScene::Dot(), TrayScene::Dot(), TrayScene::Dot()});
    scene.tray->BlockInput();
    // The pointer stays pressed after this failed attempt, which is what lets the shape be picked
    // up below without a new press.
    EXPECT_FALSE(scene.PickUp(0));
    scene.tray->UnblockInput();
    scene.Frames(1);
    EXPECT_TRUE(scene.tray->IsDraggingShape()) << "the held pointer picks the shape up once unblocked";
}

TEST(ShapeTrayTest, APressOnTheUserInterfaceIsNotADrag) {
    TrayScene scene;
    scene.BuildBoard(8);
    scene.StartTray({TrayScene::Dot(), TrayScene::Dot(), TrayScene::Dot()});
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::RectTransform>()->Stretch();
    engine::GameObject* panel = engine::GameObject::Create("Panel", &canvas->transform());
    panel->AddComponent<engine::RectTransform>()->Stretch();
    // The stretched image covers the whole canvas, so it lies over the shape wherever the press
    // lands.
    panel->AddComponent<engine::Image>();
    scene.Frames(1);

    EXPECT_FALSE(scene.PickUp(0));
    // Hiding the panel while the pointer is still held lets the pick-up go through, which proves
    // that the panel alone was stopping it.
    panel->SetActive(false);
    scene.Frames(1);
    EXPECT_TRUE(scene.tray->IsDraggingShape());
}

TEST(ShapeTrayTest, OverridingTheCurrentShapesShowsExactlyThoseUntilTheNextFullRefill) {
    TrayScene scene;
    scene.BuildBoard(8);
    scene.StartTray({TrayScene::Bar3(), TrayScene::Bar3(), TrayScene::Bar3()});
    engine::Ref<Shape> before(scene.tray->GetShapeAt(0));
    ShapeDataPtr first = TrayScene::Dot(), second = TrayScene::Domino();

    // With true the row is replaced at once. The override is used up by that, so the pending
    // amount reads 0 and a later refill offers three shapes again.
    scene.tray->OverrideCurrentShapes({first, second}, true);
    ASSERT_EQ(scene.tray->ShapeCount(), 2);
    EXPECT_EQ(scene.tray->GetShapeAt(0)->ShapeData(), first);
    EXPECT_EQ(scene.tray->GetShapeAt(1)->ShapeData(), second);
    EXPECT_FLOAT_EQ(scene.tray->GetShapeAt(1)->initialPosition.x, scene.tray->SlotX(1));
    EXPECT_EQ(scene.tray->OverridenShapeAmount(), 0);
    EXPECT_EQ(scene.tray->GetCurrentShapesData(), (std::vector<ShapeDataPtr>{first, second}));
    // The replaced pieces are checked after a frame, so they need not disappear within the call.
    scene.Frames(1);
    EXPECT_FALSE(before);

    {
        engine::LogCapture log;
        EXPECT_EQ(scene.tray->GetShapeAt(2), nullptr);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Index not found in currentShapes!"));
    }

    ASSERT_TRUE(scene.DropOn(0, {0, 0}));
    ASSERT_TRUE(scene.DropOn(0, {3, 3}));
    EXPECT_EQ(scene.tray->ShapeCount(), 3);
}

TEST(ShapeTrayTest, OverridingWithoutReloadShapesOnlyTheNextRefill) {
    TrayScene scene;
    scene.BuildBoard(8);
    scene.StartTray({TrayScene::Dot(), TrayScene::Dot(), TrayScene::Dot()});
    // With false the present row stays, and the override waits until the third drop empties it.
    // That refill then offers one shape, although the tray has three slots.
    scene.tray->OverrideCurrentShapes({TrayScene::Domino()}, false);
    EXPECT_EQ(scene.tray->ShapeCount(), 3);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(scene.DropOn(0, {i, 0}));
    ASSERT_EQ(scene.tray->ShapeCount(), 1);
    EXPECT_EQ(scene.tray->GetShapeAt(0)->ShapeData()->name, "Domino");
}

TEST(ShapeTrayTest, AStyleChangeRebuildsTheOfferedShapesFromTheSameDefinitions) {
    TrayScene scene;
    // The selected style is static state shared by the whole test program, so it is reset here and
    // again at the end to keep tests independent of each other.
    StyleManager::ResetForTests();
    const auto& styles = StyleManager::AvailableStyles();
    ASSERT_GE(styles.size(), 2u);
    StyleManager::SelectStyle(styles[0]);
    scene.BuildBoard(8);
    scene.StartTray({TrayScene::Dot(), TrayScene::Domino(), TrayScene::Bar3()});
    // Placing one shape first shows that the rebuild keeps a partial row: two definitions are
    // left, and the same two must come back in the same order.
    ASSERT_TRUE(scene.DropOn(0, {0, 0}));
    std::vector<ShapeDataPtr> offered = scene.tray->GetCurrentShapesData();
    Shape* old = scene.tray->GetShapeAt(0);

    StyleManager::SelectStyle(styles[1]);
    EXPECT_EQ(scene.tray->GetCurrentShapesData(), offered);
    EXPECT_NE(scene.tray->GetShapeAt(0), old);
    // The new pieces take the new style's first layer colour once their colour tweens have run.
    scene.engine().Advance(1);
    const engine::Color expected = scene.board->GetColorByLayer(0);
    // Any cell will do, since the front of a stack is its layer 0 block.
    const Shape::TileStack& stack = scene.tray->GetShapeAt(0)->Tiles().begin()->second;
    EXPECT_NEAR(stack.front()->Color().r, expected.r, 1e-3);
    EXPECT_NEAR(stack.front()->Color().g, expected.g, 1e-3);
    EXPECT_NEAR(stack.front()->Color().b, expected.b, 1e-3);
    StyleManager::ResetForTests();
}

TEST(ShapeTrayTest, TheDiscardKeyThrowsTheDraggedShapeAwayAndEndsTheDrag) {
    TrayScene scene;
    scene.BuildBoard(8);
    scene.StartTray({TrayScene::Dot(), TrayScene::Dot(), TrayScene::Dot()});
    scene.tray->developerKeys = true;
    TrayEvents events(*scene.tray);
    ASSERT_TRUE(scene.DragOver(0, {2, 2}));
    // Without a highlight at this point, the later check that it was cleared would prove nothing.
    ASSERT_NE(scene.board->HighlightedTile(), nullptr);

    scene.input.KeyPress(engine::KeyFromChar('w'));
    scene.Frames(1);
    EXPECT_FALSE(scene.tray->IsDraggingShape());
    EXPECT_EQ(scene.tray->ShapeCount(), 2);
    EXPECT_EQ(scene.board->HighlightedTile(), nullptr);
    EXPECT_EQ(events.stopped, 1);
    // The drag has already ended, so letting go of the pointer must not place anything.
    scene.Release();
    EXPECT_EQ(scene.board->NumberOfPlacedTiles(), 0);
}

TEST(ShapeTrayTest, DeveloperKeysAreOffUnlessTurnedOn) {
    TrayScene scene;
    scene.BuildBoard(8);
    scene.StartTray({TrayScene::Domino(), TrayScene::Dot(), TrayScene::Dot()});
    ASSERT_TRUE(scene.DragOver(0, {2, 2}));
    for (char key : {'a', 's', 'w'}) {
        scene.input.KeyPress(engine::KeyFromChar(key));
        scene.Frames(1);
    }
    EXPECT_TRUE(scene.tray->IsDraggingShape());
    EXPECT_EQ(scene.tray->ShapeCount(), 3);
    // The dragged piece still has the board's own rotation, so none of the keys turned it.
    EXPECT_NEAR(scene.tray->DraggedShape()->transform().localEulerAngles().z, scene.tray->BoardRotation().z,
                1e-3);
    scene.Release();
    // Both domino blocks land, so the key presses left the piece whole and the drag usable.
    EXPECT_EQ(scene.board->NumberOfPlacedTiles(), 2);
}

TEST(ShapeTrayTest, TurningADraggedShapeLeavesTheSharedDefinitionAlone) {
    TrayScene scene;
    scene.BuildBoard(8);
    // Un-raised offers of one base definition share it, as the factory hands them out.
    const ShapeDataPtr domino = TrayScene::Domino();
    scene.StartTray({domino, domino, TrayScene::Dot()});
    scene.tray->developerKeys = true;
    engine::LogCapture log;

    ASSERT_TRUE(scene.PickUp(0));
    // Turns the piece while it is held. Around (4, 4) the neighbouring cells are free on each
    // side, so it fits whichever way it turns.
    scene.input.KeyPress(engine::KeyFromChar('a'));
    scene.Frames(1);
    ASSERT_TRUE(scene.DropOn(0, {4, 4}));
    EXPECT_EQ(scene.board->NumberOfPlacedTiles(), 2);
    EXPECT_EQ(domino->BaseCoordinates(), (std::vector<GridCoord>{{0, 0}, {1, 0}}));

    // The other offer of the same definition still places both of its blocks.
    ASSERT_TRUE(scene.DropOn(0, {0, 6}));
    EXPECT_EQ(scene.board->NumberOfPlacedTiles(), 4);
    EXPECT_FALSE(scene.board->GetTileAt(0, 6)->IsVacant());
    EXPECT_FALSE(scene.board->GetTileAt(1, 6)->IsVacant());
    EXPECT_FALSE(log.Contains("Couldn't find tile"));
}

} // namespace
} // namespace tessara
