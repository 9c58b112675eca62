// The left-handed layout through the pointer: the tray's slots and the booster bar are mirrored, and
// a press lands on what is drawn there now, not on what used to be there.

#include "GameplaySceneFixture.h"

#include "persistence/AccessibilitySettings.h"
#include "ui/GameplayLayout.h"

#include <cmath>

using namespace tessara;
using namespace tessara::testing;

namespace {

using GameplayLeftHanded = GameplaySceneTest;

constexpr float kScreenWidth = 1080;

// The setting chosen before the game and the one switched on in the middle of it (from the pause
// settings) give the same layout.
TEST_F(GameplayLeftHanded, TheTraySlotsAreMirroredAndAPressPicksUpTheShapeDrawnThere) {
    for (bool beforeTheGame : {true, false}) {
        SCOPED_TRACE(beforeTheGame ? "chosen before the game" : "switched on in the game");
        AccessibilitySettings::SetLeftHanded(beforeTheGame);
        LoadScene();
        Offer({Def("Dot", {{0, 0}}), Def("Domino", {{0, 0}, {1, 0}}), Def("Bar", {{0, 0}, {1, 0}, {2, 0}})});
        Frames(1);
        if (!beforeTheGame) AccessibilitySettings::SetLeftHanded(true);
        ASSERT_TRUE(tray->IsMirrored());
        // The first slot (the Dot) is drawn on the right now, the last one on the left.
        const engine::Vec2 first = *tray->ShapeScreenPosition(0);
        const engine::Vec2 last = *tray->ShapeScreenPosition(2);
        EXPECT_GT(first.x, kScreenWidth * 0.75f);
        EXPECT_LT(last.x, kScreenWidth * 0.25f);

        // A press where the first slot used to be (left) takes the Bar drawn there.
        input.Press(last);
        Frames(1);
        EXPECT_EQ(tray->CurrentMovingShape(), 2);
        input.Release(last);
        Frames(30);
        ASSERT_FALSE(tray->IsDraggingShape());
        // The drag ended where it began: the Bar is back in its mirrored slot.
        EXPECT_NEAR(tray->ShapeScreenPosition(2)->x, last.x, 1);

        // The Dot, picked up on the right and dropped, lands as a Dot.
        ASSERT_TRUE(DropOn(0, {4, 4}));
        EXPECT_EQ(board->GetTileAt(4, 4)->StackSize(), 1);
        EXPECT_EQ(board->GetTileAt(5, 4)->StackSize(), 0);
        EXPECT_EQ(tray->ShapeCount(), 2);

        // Off again, the slots go back: the Domino (first now) is on the left.
        AccessibilitySettings::SetLeftHanded(false);
        EXPECT_FALSE(tray->IsMirrored());
        EXPECT_LT(tray->ShapeScreenPosition(0)->x, tray->ShapeScreenPosition(1)->x);
    }
}

TEST_F(GameplayLeftHanded, TheDrillAnswersAtItsMirroredPlaceAndNotAtItsOldOne) {
    LoadScene();
    Frames(1);
    Stack(2, 2, 2);
    Frames(1);
    const engine::Vec2 oldDrill = *boosters->BoosterScreenPosition(BoosterType::Drill);
    const engine::Vec2 oldUndo = *boosters->BoosterScreenPosition(BoosterType::Undo);
    ASSERT_LT(oldDrill.x, oldUndo.x);

    AccessibilitySettings::SetLeftHanded(true);
    Frames(1);
    const engine::Vec2 drill = *boosters->BoosterScreenPosition(BoosterType::Drill);
    EXPECT_NEAR(drill.x, kScreenWidth - oldDrill.x, 1);
    EXPECT_NEAR(drill.x, oldUndo.x, 1);

    // Pressing where the drill was does not pick the drill up.
    input.Press(oldDrill);
    Frames(1);
    BaseBooster* picked = boosters->DraggingBooster();
    EXPECT_TRUE(picked == nullptr || picked->Type() != BoosterType::Drill);
    input.Release(oldDrill);
    Frames(30);
    EXPECT_EQ(board->GetTileAt(2, 2)->StackSize(), 2);

    // Dragged from its new place onto the stack, the drill bores it out.
    ASSERT_TRUE(DropBoosterOn(BoosterType::Drill, {2, 2}));
    EXPECT_TRUE(engine.StepUntil([this] { return board->GetTileAt(2, 2)->StackSize() == 0; }, 600, Frame));
}

TEST(GameplayLayoutLeftHanded, ALandscapeWindowPutsTheTraysLeftOfTheBoardAndKeepsTheSwipeOnTheBoardSide) {
    GameplayLayoutInput in;
    in.screen = {1600, 900};
    in.canvas = {1600 * 1920.0f / 900, 1920};
    const GameplayLayout right = GameplayLayout::Compute(in);
    in.leftHanded = true;
    const GameplayLayout left = GameplayLayout::Compute(in);
    ASSERT_EQ(left.orientation, GameplayLayout::Orientation::Landscape);
    EXPECT_LT(left.trayPosition.x, left.boardPosition.x);
    EXPECT_FLOAT_EQ(left.boardPosition.x, -right.boardPosition.x);
    EXPECT_FLOAT_EQ(left.boosterTrayPosition.x, -right.boosterTrayPosition.x);
    EXPECT_FLOAT_EQ(left.pixelsPerUnit, right.pixelsPerUnit);
    // The swipe area covers the board and stays off the trays.
    EXPECT_LE(left.swipe.xMin(), left.board.xMin());
    EXPECT_GE(left.swipe.xMax(), left.board.xMax());
    EXPECT_GE(left.swipe.xMin(), left.confirmation.xMax());
    EXPECT_GT(left.tapLeft.xMin(), left.confirmation.xMax());

    // A portrait window keeps its one column; only the trays' rows mirror.
    in.screen = {1080, 1920};
    in.canvas = {1080, 1920};
    const GameplayLayout portrait = GameplayLayout::Compute(in);
    EXPECT_FLOAT_EQ(portrait.trayPosition.x, in.trayPosition.x);
    EXPECT_FLOAT_EQ(portrait.boardPosition.x, in.boardPosition.x);
}

} // namespace
