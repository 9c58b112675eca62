// Other ways of holding the game, played on the real gameplay scene through scripted input: shapes
// placed by taps, the height a dragged shape floats above the pointer, and a whole game from the
// keyboard alone.

#include "GameplaySceneFixture.h"

#include "bot/AutoPlayer.h"
#include "bot/MoveChooser.h"
#include "core/GameRandom.h"
#include "core/Shape.h"
#include "core/model/BoardDigest.h"
#include "persistence/AccessibilitySettings.h"
#include "persistence/GameStateSaver.h"
#include "ui/KeyboardPlay.h"
#include "ui/YesNoPopup.h"

#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <map>
#include <set>

using namespace tessara;
using namespace tessara::testing;

namespace {

class GameplayHolding : public GameplaySceneTest {
protected:
    // The screen point of a board cell's middle, where a tap on that cell lands.
    engine::Vec2 CellPoint(GridCoord cell) const {
        return engine::Camera::main()
            ->WorldToScreenPoint(board->GetTileAt(cell.x, cell.y)->transform().position())
            .xy();
    }

    void Tap(engine::Vec2 at) {
        input.Press(at);
        Frames(1);
        input.Release(at);
        Frames(2);
    }

    // A key's down and up take a frame each, so the next press of the same key is seen.
    void Key(engine::Key key, int frames = 2) {
        input.KeyPress(key);
        Frames(frames);
    }

    // The cells whose plates show the "fits" highlight now.
    std::set<GridCoord> Highlighted() const {
        std::set<GridCoord> cells;
        for (int x = 0; x < board->Size; ++x)
            for (int y = 0; y < board->Size; ++y)
                if (board->GetTileAt(x, y)->PlateColor() == board->GetTileAt(x, y)->highlightColor)
                    cells.insert({x, y});
        return cells;
    }

    int UndoDepth() {
        const GameStateSaver* saver = engine.world().FindObjectOfType<GameStateSaver>();
        return saver && saver->_undoStack ? saver->_undoStack->Count() : 0;
    }

    // Row 2 full but for (3, 2) and (4, 2); an L of three cells at (3, 2) completes it.
    void SetUpRowMove() {
        for (int x = 0; x < board->Size; ++x)
            if (x != 3 && x != 4) Stack(x, 2);
        Offer({Def("L", {{0, 0}, {1, 0}, {0, 1}}), Def("Dot", {{0, 0}})});
        Frames(1);
    }
};

// The exact rule: the first tap chooses, a tap on a cell previews there, a tap on another cell moves
// the preview, the second tap on the previewed cell places exactly what the preview showed, and the
// result is the drag's own: same board, same score, one more undo step.
TEST_F(GameplayHolding, TapToPlaceLandsWhereThePreviewShowedAsADragWould) {
    struct Outcome {
        std::uint64_t digest = 0;
        int score = 0;
        int undo = 0;
        int offered = 0;
    };
    auto play = [&](bool taps) {
        AccessibilitySettings::SetTapToPlace(taps);
        LoadScene();
        EXPECT_EQ(tray->tapToPlace, taps);
        SetUpRowMove();
        const int undoBefore = UndoDepth();
        if (taps) {
            Tap(*tray->ShapeScreenPosition(0));
            EXPECT_EQ(tray->SelectedShapeIndex(), 0);
            EXPECT_FALSE(tray->IsDraggingShape());

            Tap(CellPoint({5, 5}));
            EXPECT_EQ(tray->PreviewedCell(), (GridCoord{5, 5}));
            EXPECT_EQ(Highlighted(), (std::set<GridCoord>{{5, 5}, {6, 5}, {5, 6}}));
            EXPECT_TRUE(board->PreviewedLines().empty());
            EXPECT_TRUE(board->GetTileAt(5, 5)->IsVacant()) << "the first tap on a cell only previews";

            Tap(CellPoint({3, 2}));
            const std::set<GridCoord> shown = Highlighted();
            EXPECT_EQ(shown, (std::set<GridCoord>{{3, 2}, {4, 2}, {3, 3}})) << "the preview moved";
            std::set<int> previewedRows;
            for (GridCoord c : board->PreviewedLines())
                previewedRows.insert(c.y);
            EXPECT_EQ(previewedRows, std::set<int>{2});

            Tap(CellPoint({3, 2}));
            // Row 2 went as previewed; of the highlighted cells only (3, 3) keeps its block.
            for (GridCoord c : shown)
                EXPECT_EQ(board->GetTileAt(c.x, c.y)->StackSize(), c.y == 2 ? 0 : 1);
            EXPECT_EQ(tray->SelectedShapeIndex(), -1);
        } else {
            EXPECT_TRUE(DropOn(0, {3, 2}));
        }
        Frames(3);
        return Outcome{model::Digest(board->Grid()), score->CurrentScore(), UndoDepth() - undoBefore,
                       tray->ShapeCount()};
    };
    const Outcome dragged = play(false);
    const Outcome tapped = play(true);
    EXPECT_EQ(tapped.digest, dragged.digest);
    EXPECT_GT(dragged.score, 0);
    EXPECT_EQ(tapped.score, dragged.score);
    EXPECT_EQ(tapped.undo, 1);
    EXPECT_EQ(tapped.undo, dragged.undo);
    EXPECT_EQ(tapped.offered, dragged.offered);
}

// Taps that must not place: the chosen shape tapped again, a cell where it does not fit, the space
// beside the board. A press that moves away from a shape still drags it.
TEST_F(GameplayHolding, TapToPlaceRefusesWhatADropWouldRefuseAndStillDrags) {
    AccessibilitySettings::SetTapToPlace(true);
    LoadScene();
    SetUpRowMove();
    const std::uint64_t before = model::Digest(board->Grid());

    Tap(*tray->ShapeScreenPosition(0));
    Tap(*tray->ShapeScreenPosition(0));
    EXPECT_EQ(tray->SelectedShapeIndex(), -1) << "a second tap on the shape puts it back";
    Tap(CellPoint({1, 1}));
    EXPECT_FALSE(tray->PreviewedCell()) << "nothing chosen, nothing previewed";

    Tap(*tray->ShapeScreenPosition(0));
    // (0, 2) is taken: the preview shows the misfit and the second tap leaves everything as it is.
    Tap(CellPoint({0, 2}));
    EXPECT_EQ(tray->PreviewedCell(), (GridCoord{0, 2}));
    EXPECT_EQ(board->GetTileAt(1, 2)->PlateColor(), board->GetTileAt(1, 2)->negativeHighlightColor);
    Tap(CellPoint({0, 2}));
    EXPECT_EQ(model::Digest(board->Grid()), before);
    EXPECT_EQ(tray->SelectedShapeIndex(), 0);
    // Beside the board: the choice and its preview stay.
    Tap({5, 5});
    EXPECT_EQ(tray->PreviewedCell(), (GridCoord{0, 2}));

    // Switching to the other shape takes the preview away with the first choice.
    Tap(*tray->ShapeScreenPosition(1));
    EXPECT_EQ(tray->SelectedShapeIndex(), 1);
    EXPECT_FALSE(tray->PreviewedCell());
    // New shapes on offer (a style change, an undo) take the choice and its preview away.
    Tap(CellPoint({5, 5}));
    ASSERT_FALSE(Highlighted().empty());
    Offer({Def("L", {{0, 0}, {1, 0}, {0, 1}}), Def("Dot", {{0, 0}})});
    Frames(1);
    EXPECT_EQ(tray->SelectedShapeIndex(), -1);
    EXPECT_TRUE(Highlighted().empty());

    // A press that moves away drags, as without taps.
    input.Press(*tray->ShapeScreenPosition(0));
    Frames(1);
    EXPECT_FALSE(tray->IsDraggingShape()) << "not before the press moves";
    const engine::Vec2 over = *tray->PointerPositionForCell(0, {3, 2});
    input.Move(over);
    ASSERT_TRUE(engine.StepUntil([this] { return tray->HasDraggedShapeArrived(); }, 600, Frame));
    input.Release(over);
    Frames(2);
    EXPECT_EQ(board->GetTileAt(3, 3)->StackSize(), 1);
    EXPECT_EQ(tray->SelectedShapeIndex(), -1);
}

// The chosen drag height moves the held shape relative to the pointer, and a drop still lands on the
// cell the pointer aims at.
TEST_F(GameplayHolding, DragHeightSetsHowHighTheShapeRidesAboveThePointer) {
    std::map<int, float> heights;
    for (int level : {-1, 0, 1, 2}) {
        SCOPED_TRACE(::testing::Message() << "level " << level);
        AccessibilitySettings::SetDragHeight(level);
        LoadScene();
        Offer({Def("Dot", {{0, 0}}), Def("Dot", {{0, 0}})});
        Frames(1);
        const engine::Vec2 at = *tray->ShapeScreenPosition(0);
        input.Press(at);
        Frames(1);
        ASSERT_TRUE(tray->IsDraggingShape());
        const engine::Vec2 held{at.x, at.y + 300};
        input.Move(held);
        ASSERT_TRUE(engine.StepUntil([this] { return tray->HasDraggedShapeArrived(); }, 600, Frame));
        const engine::Camera& camera = *engine::Camera::main();
        const engine::Vec3 pointerWorld = camera.ScreenToWorldPoint({held.x, held.y, ShapeTray::DragDepth});
        const engine::Vec3 shape = tray->DraggedShape()->transform().position();
        EXPECT_NEAR(shape.x, pointerWorld.x, 1e-3f);
        heights[level] = shape.y - pointerWorld.y;
        input.Release(held);
        Frames(10);

        EXPECT_TRUE(DropOn(0, {2, 6}));
        EXPECT_EQ(board->GetTileAt(2, 6)->StackSize(), 1);
    }
    EXPECT_NEAR(heights[0], 3, 1e-3f) << "the normal level is the configured height";
    EXPECT_NEAR(heights[-1], 1.5f, 1e-3f);
    EXPECT_NEAR(heights[1], 4.5f, 1e-3f);
    EXPECT_NEAR(heights[2], 6, 1e-3f);
}

class KeyboardGame : public GameplayHolding {
protected:
    KeyboardPlay* keys = nullptr;

    void LoadKeyboardScene() {
        AccessibilitySettings::SetKeyboardPlay(true);
        LoadScene();
        keys = engine.world().FindObjectOfType<KeyboardPlay>();
        ASSERT_NE(keys, nullptr);
    }

    // Presses W, A, S and D until the cursor stands on `target`, learning from the cursor what each
    // key does (the board may have turned since the last move). False when the cursor cannot get there.
    bool WalkCursorTo(GridCoord target) {
        std::map<char, GridCoord> learned;
        std::set<char> stuckHere;
        const std::map<char, char> opposite{{'w', 's'}, {'s', 'w'}, {'a', 'd'}, {'d', 'a'}};
        for (int presses = 0; presses < 64; ++presses) {
            const GridCoord at = keys->Cursor();
            if (at == target) return true;
            const int distance = std::abs(target.x - at.x) + std::abs(target.y - at.y);
            char key = 0;
            for (auto [k, step] : learned)
                if (std::abs(target.x - at.x - step.x) + std::abs(target.y - at.y - step.y) < distance)
                    key = k;
            for (char k : {'w', 'a', 's', 'd'})
                if (!key && !learned.count(k) && !stuckHere.count(k)) key = k;
            if (!key) return false;
            Key(engine::KeyFromChar(key));
            const GridCoord moved{keys->Cursor().x - at.x, keys->Cursor().y - at.y};
            if (moved == GridCoord{0, 0}) {
                // At the board's edge that way.
                stuckHere.insert(key);
                continue;
            }
            stuckHere.clear();
            learned[key] = moved;
            learned[opposite.at(key)] = {-moved.x, -moved.y};
        }
        return false;
    }

    std::vector<model::Footprint> Offered() const {
        std::vector<model::Footprint> shapes;
        for (int i = 0; i < tray->ShapeCount(); ++i)
            shapes.push_back(AutoPlayer::Footprint(*tray->GetShapeAt(i)));
        return shapes;
    }
};

// The keys choose, aim, preview and place; the cursor walks in screen directions (the board stands
// on a corner, so W goes up and right); Enter stays with a button that has the keyboard focus.
TEST_F(KeyboardGame, KeysChooseAimAndPlaceWithThePreviewUnderTheCursor) {
    LoadKeyboardScene();
    SetUpRowMove();
    EXPECT_FALSE(keys->IsCursorShown());

    Key(engine::KeyFromChar('1'));
    EXPECT_TRUE(keys->IsCursorShown());
    ASSERT_NE(keys->CursorMarker(), nullptr);
    EXPECT_EQ(tray->SelectedShapeIndex(), 0);
    EXPECT_EQ(tray->PreviewedCell(), keys->Cursor());

    const engine::Vec2 before = CellPoint(keys->Cursor());
    Key(engine::KeyFromChar('w'));
    const engine::Vec2 afterW = CellPoint(keys->Cursor());
    EXPECT_GT(afterW.y, before.y);
    EXPECT_GT(afterW.x, before.x);
    Key(engine::KeyFromChar('d'));
    const engine::Vec2 afterD = CellPoint(keys->Cursor());
    EXPECT_LT(afterD.y, afterW.y);
    EXPECT_GT(afterD.x, afterW.x);
    EXPECT_EQ(tray->PreviewedCell(), keys->Cursor()) << "the preview follows the cursor";

    // Held against the edge, the cursor stays on its line instead of sliding along the edge.
    const GridCoord start = keys->Cursor();
    for (int i = 0; i < 10; ++i)
        Key(engine::KeyFromChar('w'));
    EXPECT_TRUE(keys->Cursor().y == start.y || keys->Cursor().x == start.x);
    EXPECT_NE(keys->Cursor(), start);

    ASSERT_TRUE(WalkCursorTo({3, 2}));
    EXPECT_EQ(Highlighted(), (std::set<GridCoord>{{3, 2}, {4, 2}, {3, 3}}));
    const int undoBefore = UndoDepth();
    Key(engine::Key::Return, 3);
    EXPECT_EQ(board->GetTileAt(3, 3)->StackSize(), 1);
    EXPECT_TRUE(board->GetTileAt(0, 2)->IsVacant()) << "row 2 cleared";
    EXPECT_GT(score->CurrentScore(), 0);
    EXPECT_EQ(UndoDepth(), undoBefore + 1);
    EXPECT_EQ(tray->SelectedShapeIndex(), -1);

    // The same key twice puts the shape back; Tab gives a button the focus and Enter is then its.
    Key(engine::KeyFromChar('1'));
    Key(engine::KeyFromChar('1'));
    EXPECT_EQ(tray->SelectedShapeIndex(), -1);
    Key(engine::KeyFromChar('1'));
    const std::uint64_t board_ = model::Digest(board->Grid());
    Key(engine::Key::Tab);
    Key(engine::Key::Return, 3);
    EXPECT_EQ(model::Digest(board->Grid()), board_) << "Enter pressed the focused button, it placed nothing";
}

// Without the setting the keys do what they always did: nothing on the board. Turned on in the
// settings during the game, they play at once; turned off, the choice they made is put back.
TEST_F(KeyboardGame, KeysPlayOnlyWhileKeyboardPlayIsOn) {
    LoadScene();
    SetUpRowMove();
    for (char key : {'1', 'w', 'd'})
        Key(engine::KeyFromChar(key));
    Key(engine::Key::Return);
    EXPECT_EQ(tray->SelectedShapeIndex(), -1);
    EXPECT_FALSE(tray->PreviewedCell());
    EXPECT_EQ(tray->ShapeCount(), 2);

    AccessibilitySettings::SetKeyboardPlay(true);
    Key(engine::KeyFromChar('2'));
    EXPECT_EQ(tray->SelectedShapeIndex(), 1);
    EXPECT_TRUE(tray->PreviewedCell());
    AccessibilitySettings::SetKeyboardPlay(false);
    Frames(1);
    EXPECT_EQ(tray->SelectedShapeIndex(), -1);
    EXPECT_FALSE(tray->PreviewedCell());
    Key(engine::Key::Return);
    EXPECT_EQ(tray->ShapeCount(), 2);
}

// Z, X and C press the boosters in bar order: the drill hangs over the cursor with its preview and
// Enter bores out the stack there as a drop would; its key again puts it back unused.
TEST_F(KeyboardGame, TheDrillIsAimedAndUsedFromTheKeyboard) {
    LoadKeyboardScene();
    Stack(2, 5, 2);
    Frames(1);
    ASSERT_EQ(boosters->BoosterInstances().front()->Type(), BoosterType::Drill);

    Key(engine::KeyFromChar('z'));
    ASSERT_NE(boosters->KeyHeldBooster(), nullptr);
    EXPECT_TRUE(tray->IsInputBlocked()) << "a held booster owns the play, as while dragged";
    Key(engine::KeyFromChar('z'));
    EXPECT_EQ(boosters->KeyHeldBooster(), nullptr);
    engine.Advance(0.5);
    EXPECT_EQ(boosters->BoosterInstances().front()->AmountOfUses(), 1);
    EXPECT_FALSE(tray->IsInputBlocked());

    Key(engine::KeyFromChar('z'));
    ASSERT_TRUE(WalkCursorTo({2, 5}));
    Key(engine::Key::Return);
    engine.Advance(3);
    EXPECT_EQ(board->GetTileAt(2, 5)->StackSize(), 0);
    EXPECT_TRUE(manager->UsedBooster());
    EXPECT_FALSE(tray->IsInputBlocked());
}

// The number keys and Z X C count from the left as the player sees the trays, also mirrored for the
// left hand.
TEST_F(KeyboardGame, KeysCountFromTheLeftOfTheScreenAlsoWhenMirrored) {
    for (bool leftHanded : {false, true}) {
        SCOPED_TRACE(leftHanded ? "left-handed" : "right-handed");
        AccessibilitySettings::SetLeftHanded(leftHanded);
        LoadKeyboardScene();
        Offer({Def("Dot", {{0, 0}}), Def("Domino", {{0, 0}, {1, 0}}), Def("L", {{0, 0}, {1, 0}, {0, 1}})});
        Frames(1);
        ASSERT_EQ(tray->IsMirrored(), leftHanded);
        for (char key : {'1', '3'}) {
            Key(engine::KeyFromChar(key));
            std::vector<float> xs;
            for (int i = 0; i < tray->ShapeCount(); ++i)
                xs.push_back(tray->ShapeScreenPosition(i)->x);
            const float chosen = tray->ShapeScreenPosition(tray->SelectedShapeIndex())->x;
            EXPECT_EQ(chosen, key == '1' ? *std::min_element(xs.begin(), xs.end())
                                         : *std::max_element(xs.begin(), xs.end()));
        }
        Key(engine::KeyFromChar('3'));
        // The drill is leftmost in the bar, rightmost once mirrored.
        const char drillKey = leftHanded ? 'c' : 'z';
        Key(engine::KeyFromChar(drillKey));
        BaseBooster* held = boosters->KeyHeldBooster();
        ASSERT_NE(held, nullptr);
        EXPECT_EQ(held->Type(), BoosterType::Drill);
        Key(engine::KeyFromChar(drillKey));
        EXPECT_EQ(boosters->KeyHeldBooster(), nullptr);
    }
}

// With no room left the game offers a last help; the keys reach the drill then as the pointer does.
TEST_F(KeyboardGame, TheDrillAnswersTheEndOfGameOfferFromTheKeyboard) {
    LoadKeyboardScene();
    FillAllBut({});
    Offer({Def("Dot", {{0, 0}})});
    Frames(2);
    ASSERT_NE(manager->ConfirmationEndInstance(), nullptr);
    ASSERT_TRUE(tray->IsInputBlocked());

    Key(engine::KeyFromChar('z'));
    ASSERT_NE(boosters->KeyHeldBooster(), nullptr);
    ASSERT_TRUE(WalkCursorTo({3, 3}));
    Key(engine::Key::Return);
    ASSERT_TRUE(
        engine.StepUntil([this] { return manager->ConfirmationEndInstance() == nullptr; }, 600, Frame));
    Frames(2);
    EXPECT_EQ(board->GetTileAt(3, 3)->StackSize(), 0);
    EXPECT_FALSE(manager->IsGameOver());
    EXPECT_FALSE(tray->IsInputBlocked());
}

// A whole seeded game through key events only: number keys, W A S D, Enter, the arrow keys for the
// turns the best move needs, and Escape to decline the offer at the end.
TEST_F(KeyboardGame, AWholeSeededGameIsPlayedFromTheKeyboard) {
    GameRandom::Instance().Seed(7);
    LoadKeyboardScene();
    Frames(2);
    MoveChooser chooser;
    int moves = 0, turns = 0;
    for (int step = 0; step < 400 && !manager->IsGameOver(); ++step) {
        if (board->IsRotating() || tray->IsScanPending()) {
            Frames(1);
            continue;
        }
        const std::optional<ChosenMove> move = chooser.Choose(board->Grid(), Offered());
        if (!move) break;
        if (const std::optional<TurnDirection> turn = move->FirstTurn()) {
            Key(*turn == TurnDirection::Left ? engine::Key::Left : engine::Key::Right);
            ASSERT_TRUE(engine.StepUntil([this] { return !board->IsRotating(); }, 600, Frame));
            ++turns;
            continue;
        }
        const int placed = board->NumberOfShapesPlaced();
        int slot = 0;
        while (tray->ShapeIndexInSlotFromLeft(slot) != move->shapeIndex)
            ++slot;
        Key(engine::KeyFromChar(static_cast<char>('1' + slot)));
        ASSERT_EQ(tray->SelectedShapeIndex(), move->shapeIndex);
        ASSERT_TRUE(WalkCursorTo(move->cell));
        Key(engine::Key::Return, 3);
        ASSERT_EQ(board->NumberOfShapesPlaced(), placed + 1) << "move " << moves;
        ++moves;
    }
    // No move left: the game offers a last help; Escape declines it and the game ends.
    for (int frames = 0; frames < 600 && !manager->IsGameOver(); frames += 10) {
        if (manager->ConfirmationEndInstance()) Key(engine::Key::Escape);
        Frames(10);
    }
    EXPECT_TRUE(manager->IsGameOver());
    EXPECT_GT(moves, 20);
    EXPECT_GT(score->CurrentScore(), 0);
    RecordProperty("moves", moves);
    RecordProperty("turns", turns);
}

} // namespace
