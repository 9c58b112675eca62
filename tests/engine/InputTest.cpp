/*
 * Feeds scripted pointer, touch and key events to Input and checks the state seen after each
 * BeginFrame, where presses, releases and touch phases show for a single frame.
 */
#include "engine/platform/Input.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Input, DownAndUpEachLastOneFrameEvenWhenFedTogether) {
    Input in;
    ScriptedInput script(in);
    script.Press({10, 20});
    // Both events are queued before any frame. The first frame shows the press at its own position
    // and the release waits for the second, so a fast tap isn't lost.
    script.Release({30, 40});
    in.BeginFrame();
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    EXPECT_TRUE(in.GetMouseButton(0));
    EXPECT_FALSE(in.GetMouseButtonUp(0));
    EXPECT_EQ(in.mousePosition(), Vec2(10, 20));
    in.BeginFrame();
    EXPECT_FALSE(in.GetMouseButtonDown(0));
    EXPECT_TRUE(in.GetMouseButtonUp(0));
    EXPECT_FALSE(in.GetMouseButton(0));
    EXPECT_EQ(in.mousePosition(), Vec2(30, 40));
    in.BeginFrame();
    EXPECT_FALSE(in.GetMouseButtonUp(0));
}

TEST(Input, TouchPhasesFollowEvents) {
    Input in;
    ScriptedInput script(in);
    script.TouchBegin(3, {5, 5});
    in.BeginFrame();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
    in.BeginFrame();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);
    script.TouchMove(3, {8, 9});
    in.BeginFrame();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
    // The move from (5, 5) to (8, 9) gives (3, 4).
    EXPECT_EQ(in.GetTouch(0).deltaPosition, Vec2(3, 4));
    script.TouchEnd(3, {8, 9});
    in.BeginFrame();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
    // An ended touch is still listed for one frame, then dropped.
    in.BeginFrame();
    EXPECT_EQ(in.touchCount(), 0);
}

TEST(Input, KeyPressIsDownOneFrameThenUp) {
    Input in;
    // One call feeds both the press and the release; they stay queued in the input after this
    // temporary is gone.
    ScriptedInput(in).KeyPress(Key::Left);
    in.BeginFrame();
    EXPECT_TRUE(in.GetKeyDown(Key::Left));
    EXPECT_FALSE(in.GetKeyDown(Key::Right));
    in.BeginFrame();
    EXPECT_FALSE(in.GetKeyDown(Key::Left));
    EXPECT_TRUE(in.GetKeyUp(Key::Left));
}
