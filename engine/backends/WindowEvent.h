#pragma once
// What the window tells the game, in the engine's own terms. The SDL event pump turns SDL's events
// into these and applies them; keeping the two steps apart lets the applying be tested without a
// window.

#include "engine/math/Math.h"
#include "engine/platform/Input.h"

namespace engine {

class Engine;

struct WindowEvent {
    enum class Kind {
        MouseButton, // code = button (0 left, 1 right, 2 middle), down, position
        MouseMove,   // position
        MouseWheel,  // wheel
        Finger,      // code = finger id, phase, position normalised 0..1 from the top-left
        Key,         // code = engine::Key, down
        Quit,        // the window was closed or the process asked to end
        Hidden,      // minimised or lost focus
        Shown,       // restored or focus gained
        Resized,     // width, height in pixels
    };
    Kind kind = Kind::MouseMove;
    int code = 0;
    bool down = false;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position; // pixels from the top-left of the window, except for fingers
    float wheel = 0;
    int width = 0, height = 0;
};

// Feeds input with positions turned to pixels from the bottom-left of the drawing surface, pauses,
// resumes, quits or resizes the backend.
void ApplyWindowEvent(Engine& engine, const WindowEvent& event);

// The engine key for an SDL key code; Key::None for keys the game does not use.
Key KeyFromSdlKeycode(int keycode);

} // namespace engine
