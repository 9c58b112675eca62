/*
 * Plays pointer and key input into a scene with a board, a tray and the rotator, then reads the
 * result from the board's rotation and turn count. RotatorScene wires these together, and its
 * gesture helpers run a frame after each press or move so that the rotator sees them one by one.
 * Swipes, taps and arrow keys all end in a turn request, which the board may refuse while it is
 * turning or blocked. A test that needs a second turn must therefore call WaitForTurn first. Right
 * turns raise CurrentRotation by one and Left turns lower it, modulo four.
 */
#include "ShapeTrayTestScene.h"

#include "core/BoardRotator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/RotationHints.h"

#include <gtest/gtest.h>

namespace tessara {
namespace {

using testing::TrayScene;

// The tray scene with a canvas holding the rotator's areas and hints.
class RotatorScene : public TrayScene {
public:
    // The order matters: the board and tray must exist before the rotator is given its pointers to
    // them, and RotationHints::Build needs both the canvas and the rotator. The frame at the end
    // runs the new objects once before a test sends input.
    explicit RotatorScene(int width = 1080, int height = 1920, RotationHintsLayout layout = {})
        : TrayScene(width, height) {
        BuildBoard(4);
        StartTray({Dot(), Dot(), Dot()});
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::RectTransform>()->Stretch();
        rotator = engine::GameObject::Create("BoardRotator")->AddComponent<BoardRotator>();
        rotator->board = board;
        rotator->shapeTray = tray;
        hints = RotationHints::Build(canvas->transform(), *rotator, layout);
        Frames(1);
    }

    engine::Vec2 Screen() const { return BaseInput::ScreenSize(); }
    // A point on the board, inside the swipe area and away from both tap areas.
    engine::Vec2 BoardPoint() const { return {Screen().x / 2, Screen().y * 0.6f}; }
    engine::Vec2 Centre(const engine::RectTransform* area) const { return area->ScreenRect().center(); }

    void Press(engine::Vec2 at) {
        pointer = at;
        input.Press(at);
        Frames(1);
    }
    void MoveTo(engine::Vec2 at) {
        pointer = at;
        input.Move(at);
        Frames(1);
    }
    // The whole distance is covered in a single move, so the rotator sees one jump of dx and not a
    // gradual drag.
    void Swipe(float dx) {
        Press(BoardPoint());
        MoveTo(BoardPoint() + engine::Vec2{dx, 0});
        Release();
    }
    // Presses at `at`, holds for `frames` frames and lets go at `at` + `moved`.
    void Tap(engine::Vec2 at, int frames, engine::Vec2 moved = {}) {
        Press(at);
        // Press has already run one frame, so the finger is down for frames + 1 frames before it
        // lets go.
        Frames(frames);
        // Sets the end point without MoveTo, so no frame runs with the finger at the new place
        // before the release.
        pointer = at + moved;
        Release();
    }
    // rotateSpeed is the length of a turn in seconds; the extra 0.1 makes sure the animation is
    // over.
    void WaitForTurn() { engine().Advance(board->rotateSpeed + 0.1); }

    BoardRotator* rotator = nullptr;
    RotationHints hints;
};

struct SwipeCase {
    int width, height;
    float dx;
    int rotation; // CurrentRotation afterwards; 0 when the board must not turn
};

class BoardRotatorSwipeTest : public ::testing::TestWithParam<SwipeCase> {};

// The limit lies between 490 and 510 pixels on a screen 1080 wide and between 990 and 1010 on one
// 2160 wide, so it grows with the width. The count is checked as well as the rotation, because the
// rotation alone could not tell one turn from five.
TEST_P(BoardRotatorSwipeTest, ASwipeMustTravelMinSwipeOfTheReferenceWidth) {
    const SwipeCase& c = GetParam();
    RotatorScene scene(c.width, c.height);
    scene.Swipe(c.dx);
    EXPECT_EQ(scene.board->CurrentRotation(), c.rotation);
    EXPECT_EQ(scene.board->NumberOfTimesRotated(), c.rotation == 0 ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    BoardRotatorSwipe, BoardRotatorSwipeTest,
    ::testing::Values(SwipeCase{1080, 1920, 490, 0},
                      // A finger moving right turns the board Left, one moving left Right.
                      SwipeCase{1080, 1920, 510, 3}, SwipeCase{1080, 1920, -510, 1},
                      SwipeCase{2160, 3840, 990, 0}, SwipeCase{2160, 3840, 1010, 3}));

TEST(BoardRotatorTest, OneSwipeTurnsTheBoardAtMostOnce) {
    RotatorScene scene;
    scene.Press(scene.BoardPoint());
    scene.MoveTo(scene.BoardPoint() + engine::Vec2{600, 0});
    EXPECT_EQ(scene.board->NumberOfTimesRotated(), 1);
    scene.WaitForTurn();
    // The turn is over by now, so the board itself would accept another. The finger travels 1200
    // pixels back and then 1800 forward, both far past the limit, yet the swipe stays spent until
    // it is released.
    scene.MoveTo(scene.BoardPoint() + engine::Vec2{-600, 0});
    scene.MoveTo(scene.BoardPoint() + engine::Vec2{1200, 0});
    EXPECT_EQ(scene.board->NumberOfTimesRotated(), 1);
    scene.Release();

    scene.Swipe(-600);
    EXPECT_EQ(scene.board->NumberOfTimesRotated(), 2);
    // The first swipe turned Left to 3; this one turns Right, and 3 + 1 wraps to 0.
    EXPECT_EQ(scene.board->CurrentRotation(), 0);
}

TEST(BoardRotatorTest, PickingUpAShapeCancelsTheSwipeUnderWay) {
    RotationHintsLayout layout;
    layout.swipeBottom = 0; // the swipe area reaches down over the tray
    RotatorScene scene(1080, 1920, layout);
    const engine::Vec2 shape = *scene.tray->ShapeScreenPosition(1);

    scene.Press(shape + engine::Vec2{0, 250}); // above the slot, in the swipe area
    EXPECT_TRUE(scene.rotator->IsSwiping());
    scene.MoveTo(shape); // the finger slides onto the shape and picks it up
    ASSERT_TRUE(scene.tray->IsDraggingShape());
    // The tray takes the shape during the move; one more frame gives the rotator the chance to
    // notice the drag and drop its swipe.
    scene.Frames(1);
    EXPECT_FALSE(scene.rotator->IsSwiping());
    // 600 pixels would be enough for a turn if the swipe were still alive.
    scene.MoveTo(shape + engine::Vec2{600, 0});
    scene.Frames(30);
    scene.Release();
    scene.Frames(2);
    EXPECT_EQ(scene.board->NumberOfTimesRotated(), 0);
}

TEST(BoardRotatorTest, ArrowKeysTurnTheBoardWithoutFadingTheHints) {
    RotatorScene scene;
    scene.input.KeyPress(engine::Key::Right);
    scene.Frames(1);
    // A key turns the board the way it is named, whereas a swipe to the right turns it Left.
    EXPECT_EQ(scene.board->CurrentRotation(), 1);
    scene.WaitForTurn();
    scene.input.KeyPress(engine::Key::Left);
    scene.Frames(1);
    EXPECT_EQ(scene.board->CurrentRotation(), 0);
    EXPECT_EQ(scene.board->NumberOfTimesRotated(), 2);
    for (engine::Text* hint : scene.hints.hints)
        EXPECT_FLOAT_EQ(hint->color.a, RotationHintsLayout{}.hintColor.a);
}

struct TapCase {
    const char* name;
    bool leftArea;
    int holdFrames;
    // The scene here is 1080 wide, so these are also screen pixels and Tap can add them unscaled.
    engine::Vec2 moved; // reference pixels between press and release
    int rotation;
};

class BoardRotatorTapTest : public ::testing::TestWithParam<TapCase> {};

// Whether the tap counts or not, the release must clear both tapping flags and the timer, or the
// next tap would start with old state.
TEST_P(BoardRotatorTapTest, AShortStillTapOnATapAreaTurnsTheBoard) {
    const TapCase& c = GetParam();
    RotatorScene scene;
    const engine::RectTransform* area = c.leftArea ? scene.hints.tapLeftArea : scene.hints.tapRightArea;
    scene.Tap(scene.Centre(area), c.holdFrames, c.moved);
    EXPECT_EQ(scene.board->CurrentRotation(), c.rotation);
    EXPECT_FALSE(scene.rotator->IsTappingLeft() || scene.rotator->IsTappingRight());
    EXPECT_FLOAT_EQ(scene.rotator->TapTimer(), 0);
}

// The wander limit lies between 29 and 31 pixels and applies to each axis on its own: (29, -29) is
// about 41 pixels away in a straight line and still counts. A tap on the left area turns the board
// Right, one on the right area Left.
INSTANTIATE_TEST_SUITE_P(BoardRotatorTap, BoardRotatorTapTest,
                         ::testing::Values(TapCase{"LeftAreaTurnsRight", true, 3, {}, 1},
                                           TapCase{"RightAreaTurnsLeft", false, 3, {}, 3},
                                           TapCase{"WanderWithinTheOffset", true, 3, {29, -29}, 1},
                                           TapCase{"HeldTooLong", true, 20, {}, 0},
                                           TapCase{"WanderedTooFar", true, 3, {31, 0}, 0},
                                           TapCase{"WanderedTooFarVertically", false, 3, {0, 31}, 0}),
                         [](const ::testing::TestParamInfo<TapCase>& info) { return info.param.name; });

TEST(BoardRotatorTest, TurnsAreRefusedWhileTurningOrBlockedButTheHintsStillFade) {
    RotatorScene scene;
    // A large step lets three commands use up the hints: two take 0.8 off the alpha, which leaves
    // them visible, and the third takes it below zero.
    scene.rotator->helperChangeStep = 0.4f;
    scene.Swipe(600);
    scene.Swipe(600); // still turning
    EXPECT_EQ(scene.board->NumberOfTimesRotated(), 1);
    EXPECT_EQ(scene.board->CurrentRotation(), 3);
    const float start = RotationHintsLayout{}.hintColor.a;
    for (engine::Text* hint : scene.hints.hints)
        EXPECT_NEAR(hint->color.a, start - 0.8f, 1e-5);
    EXPECT_FALSE(scene.rotator->IsHelperHidden());

    scene.WaitForTurn();
    scene.board->BlockRotation();
    scene.Swipe(600);
    EXPECT_EQ(scene.board->NumberOfTimesRotated(), 1);
    EXPECT_TRUE(scene.rotator->IsHelperHidden()) << "the third command took the hints below zero";
    const float hidden = scene.hints.hints[0]->color.a;

    scene.board->UnblockRotation();
    scene.Swipe(-600);
    EXPECT_EQ(scene.board->NumberOfTimesRotated(), 2);
    EXPECT_EQ(scene.board->CurrentRotation(), 0);
    EXPECT_FLOAT_EQ(scene.hints.hints[0]->color.a, hidden) << "hidden hints stay as they are";
}

// With min edges inside and max edges outside, two areas that share an edge can never both claim a
// point on it. A missing area contains nothing.
TEST(BoardRotatorTest, AreasHoldTheirLeftAndBottomEdgesButNotTheOthers) {
    RotatorScene scene;
    const engine::UiRect r = scene.hints.tapLeftArea->ScreenRect();
    EXPECT_TRUE(BoardRotator::IsInside(scene.hints.tapLeftArea, r.min()));
    EXPECT_FALSE(BoardRotator::IsInside(scene.hints.tapLeftArea, {r.xMax(), r.yMin()}));
    EXPECT_FALSE(BoardRotator::IsInside(scene.hints.tapLeftArea, {r.xMin(), r.yMax()}));
    EXPECT_FALSE(BoardRotator::IsInside(nullptr, r.center()));
}

} // namespace
} // namespace tessara
