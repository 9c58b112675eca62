#pragma once
// Pointer and keyboard state for one frame. Events are fed in (by the SDL backend or a scripted
// source) and applied when the frame begins, so "down this frame" holds for exactly one frame.
// Positions are pixels with the origin at the bottom-left of the window.

#include "engine/math/Math.h"

#include <deque>
#include <set>
#include <vector>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

// Key codes: printable keys are their lower-case ASCII codes ('a', '1', ' ').
enum class Key : int {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Delete = 127,
    Left = 1000,
    Right,
    Up,
    Down,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
};
constexpr Key KeyFromChar(char c) {
    return static_cast<Key>(c);
}

class Input {
public:
    // Feeding (queued until the next BeginFrame).
    void FeedMouseButton(int button, bool down, Vec2 position);
    void FeedMouseMove(Vec2 position);
    void FeedTouch(int fingerId, TouchPhase phase, Vec2 position);
    void FeedKey(Key key, bool down);
    void FeedWheel(float dy);

    // Applies the queued events; called by the engine at the start of every frame.
    void BeginFrame();
    void Reset();

    // Queries.
    int touchCount() const { return static_cast<int>(touches_.size()); }
    Touch GetTouch(int index) const { return touches_.at(static_cast<size_t>(index)); }
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    Vec2 mousePosition() const { return mousePosition_; }
    bool GetKey(Key key) const { return held_.count(key) > 0; }
    bool GetKeyDown(Key key) const { return down_.count(key) > 0; }
    bool GetKeyUp(Key key) const { return up_.count(key) > 0; }
    float wheelDelta() const { return wheel_; }
    bool anyKeyDown() const { return !down_.empty(); }

private:
    enum class Kind { MouseButton, MouseMove, Touch, Key, Wheel };
    struct Pending {
        Kind kind;
        int code = 0;
        bool down = false;
        TouchPhase phase = TouchPhase::Began;
        Vec2 position;
        float value = 0;
    };
    void Apply(const Pending& e);
    // True when an event of this kind for this code was already applied this frame; a second
    // one waits for the next frame so that down and up are each seen.
    bool Conflicts(const Pending& e) const;

    std::deque<Pending> queue_;
    std::vector<Touch> touches_;
    bool mouseHeld_[3] = {false, false, false};
    bool mouseDown_[3] = {false, false, false};
    bool mouseUp_[3] = {false, false, false};
    Vec2 mousePosition_;
    std::set<Key> held_, down_, up_;
    float wheel_ = 0;
};

// Drives Input by script, for tests and the bot: presses, moves and releases at screen points.
class ScriptedInput {
public:
    explicit ScriptedInput(Input& input) : input_(&input) {}
    void Press(Vec2 screen) { input_->FeedMouseButton(0, true, screen); }
    void Move(Vec2 screen) { input_->FeedMouseMove(screen); }
    void Release(Vec2 screen) { input_->FeedMouseButton(0, false, screen); }
    void TouchBegin(int finger, Vec2 screen) { input_->FeedTouch(finger, TouchPhase::Began, screen); }
    void TouchMove(int finger, Vec2 screen) { input_->FeedTouch(finger, TouchPhase::Moved, screen); }
    void TouchEnd(int finger, Vec2 screen) { input_->FeedTouch(finger, TouchPhase::Ended, screen); }
    void KeyPress(Key key) {
        input_->FeedKey(key, true);
        input_->FeedKey(key, false);
    }

private:
    Input* input_; // the engine's input, which outlives every script that drives it
};

} // namespace engine
