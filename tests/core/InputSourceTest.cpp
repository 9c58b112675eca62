/*
 * Drives the touch and mouse pointer sources with scripted input and checks what each reports
 * frame by frame. The fixture owns a headless engine and a script that feeds its input; a test
 * scripts an event, steps one frame, and then compares the source's pressing, down and up flags
 * and its position. The last test takes the pointer the game itself gets and checks how it
 * switches between mouse and finger.
 */
#include "core/BaseInput.h"
#include "core/EditorInput.h"
#include "core/TouchInput.h"
#include "engine/Engine.h"
#include "engine/platform/Input.h"

#include <gtest/gtest.h>

namespace tessara {
namespace {

engine::EngineConfig Headless() {
    engine::EngineConfig config;
    config.inMemorySettings = true;
    return config;
}

// What a pointer source reported in one frame.
struct Reading {
    bool pressing, down, up;
    engine::Vec2 position;
};

Reading Read(const BaseInput& source) {
    return {source.IsPressing(), source.IsPressingDown(), source.IsPressingUp(), source.GetPointerPosition()};
}

void ExpectReading(const BaseInput& source, Reading expected, const char* frame) {
    Reading r = Read(source);
    EXPECT_EQ(r.pressing, expected.pressing) << frame;
    EXPECT_EQ(r.down, expected.down) << frame;
    EXPECT_EQ(r.up, expected.up) << frame;
    EXPECT_FLOAT_EQ(r.position.x, expected.position.x) << frame;
    EXPECT_FLOAT_EQ(r.position.y, expected.position.y) << frame;
}

class InputSourceTest : public ::testing::Test {
protected:
    // Must be declared before the script, which is constructed from this engine's input.
    engine::Engine engine{Headless()};
    engine::ScriptedInput script{engine.input()};
    void Frame() { engine.Step(1.0f / 60); }
};

TEST_F(InputSourceTest, TouchFollowsTheFirstFingerThroughItsPhases) {
    TouchInput touch;
    // Without the fallback, a missing finger reads as (0, 0) instead of the mouse position.
    touch.mouseFallback = false;
    ExpectReading(touch, {false, false, false, {0, 0}}, "no finger");

    // The finger's id is 3, so the source may not rely on the first finger having id 0.
    script.TouchBegin(3, {100, 200});
    Frame();
    ExpectReading(touch, {true, true, false, {100, 200}}, "began");
    script.TouchMove(3, {150, 260});
    Frame();
    ExpectReading(touch, {true, false, false, {150, 260}}, "moved");
    script.TouchEnd(3, {160, 270});
    Frame();
    // The ended finger is still listed in its last frame.
    ExpectReading(touch, {true, false, true, {160, 270}}, "ended");
    Frame();
    ExpectReading(touch, {false, false, false, {0, 0}}, "gone");
}

TEST_F(InputSourceTest, TheMouseIsButtonZeroAtTheMousePosition) {
    EditorInput mouse;
    script.Press({10, 20});
    Frame();
    ExpectReading(mouse, {true, true, false, {10, 20}}, "pressed");
    script.Move({30, 40});
    Frame();
    ExpectReading(mouse, {true, false, false, {30, 40}}, "held");
    script.Release({50, 60});
    Frame();
    // Unlike an ended finger, a released button no longer counts as pressing in the frame that
    // reports the release.
    ExpectReading(mouse, {false, false, true, {50, 60}}, "released");
    Frame();
    ExpectReading(mouse, {false, false, false, {50, 60}}, "idle");
}

TEST_F(InputSourceTest, TheGamesPointerReadsTheMouseOnlyWhileNoFingerIsDown) {
    std::unique_ptr<BaseInput> pointer = BaseInput::GetInput();
    ASSERT_NE(dynamic_cast<TouchInput*>(pointer.get()), nullptr);

    script.Press({10, 20});
    Frame();
    ExpectReading(*pointer, {true, true, false, {10, 20}}, "mouse down");
    script.TouchBegin(0, {500, 600});
    Frame();
    // Down is true again although the mouse was already held, because the finger began in this
    // frame.
    ExpectReading(*pointer, {true, true, false, {500, 600}}, "a finger takes over");
    script.TouchEnd(0, {500, 600});
    script.Release({10, 20});
    // Two frames are needed: the ended finger is still listed in the first. By the second the
    // mouse release is a frame old, so up is false as well.
    Frame();
    Frame();
    ExpectReading(*pointer, {false, false, false, {10, 20}}, "both gone");
}

} // namespace
} // namespace tessara
