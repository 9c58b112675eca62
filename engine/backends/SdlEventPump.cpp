// Reads SDL's pending events once a frame and hands them to the engine as window events.

#include "engine/Engine.h"
#include "engine/backends/WindowEvent.h"
#include "engine/platform/WindowEvents.h"

#include <SDL.h>

#include <optional>

namespace engine {

// SDL's letter and digit keycodes equal their ASCII characters, so they can go through
// KeyFromChar. Keys without a match give None, which Translate drops.
Key KeyFromSdlKeycode(int keycode) {
    if (keycode >= SDLK_a && keycode <= SDLK_z) return KeyFromChar(static_cast<char>(keycode));
    if (keycode >= SDLK_0 && keycode <= SDLK_9) return KeyFromChar(static_cast<char>(keycode));
    // SDL's F1 to F12 are consecutive, so the offset carries over: F5 becomes Key::F1 + 4. Key
    // must keep its own twelve in the same unbroken order.
    if (keycode >= SDLK_F1 && keycode <= SDLK_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (keycode - SDLK_F1));
    switch (keycode) {
    case SDLK_LEFT:
        return Key::Left;
    case SDLK_RIGHT:
        return Key::Right;
    case SDLK_UP:
        return Key::Up;
    case SDLK_DOWN:
        return Key::Down;
    case SDLK_ESCAPE:
        return Key::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Key::Return;
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_BACKSPACE:
        return Key::Backspace;
    case SDLK_TAB:
        return Key::Tab;
    case SDLK_DELETE:
        return Key::Delete;
    default:
        return Key::None;
    }
}

namespace {
// SDL numbers the middle button 2 and the right one 3, while the engine has right as 1 and middle
// as 2. Other buttons give -1, which drops the event.
int MouseButtonIndex(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        return -1;
    }
}

// Turns one SDL event into at most one engine event; nullopt means the engine has no use for it.
// Only the fields that belong to the chosen kind are set, and the rest keep WindowEvent's
// defaults.
std::optional<WindowEvent> Translate(const SDL_Event& e) {
    using Kind = WindowEvent::Kind;
    WindowEvent out;
    switch (e.type) {
    case SDL_QUIT:
        out.kind = Kind::Quit;
        return out;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Mouse events SDL makes up from touches would count every touch twice.
        if (e.button.which == SDL_TOUCH_MOUSEID || MouseButtonIndex(e.button.button) < 0) return std::nullopt;
        out.kind = Kind::MouseButton;
        out.code = MouseButtonIndex(e.button.button);
        out.down = e.type == SDL_MOUSEBUTTONDOWN;
        out.position = {static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
        return out;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
        out.kind = Kind::MouseMove;
        out.position = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
        return out;
    case SDL_MOUSEWHEEL:
        if (e.wheel.which == SDL_TOUCH_MOUSEID) return std::nullopt;
        out.kind = Kind::MouseWheel;
        // preciseY keeps the fractions of a notch that smooth wheels and touchpads report.
        out.wheel = e.wheel.preciseY;
        return out;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        out.kind = Kind::Finger;
        out.code = static_cast<int>(e.tfinger.fingerId);
        out.phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                    : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                             : TouchPhase::Moved;
        // SDL gives finger positions as fractions of the window, 0 to 1, unlike the mouse's window
        // coordinates, so position has to be read according to kind.
        out.position = {e.tfinger.x, e.tfinger.y};
        return out;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Auto-repeat would make a held key "pressed this frame" again and again.
        if (e.key.repeat) return std::nullopt;
        out.kind = Kind::Key;
        out.code = static_cast<int>(KeyFromSdlKeycode(e.key.keysym.sym));
        out.down = e.type == SDL_KEYDOWN;
        if (out.code == static_cast<int>(Key::None)) return std::nullopt;
        return out;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        // By default SDL also queues SDL_QUIT when the last window closes, so one click can bring
        // Quit twice.
        case SDL_WINDOWEVENT_CLOSE:
            out.kind = Kind::Quit;
            return out;
        // Minimising can raise both events, so Hidden may arrive twice in a row; the same holds
        // for Shown when the window is restored.
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            out.kind = Kind::Hidden;
            return out;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            out.kind = Kind::Shown;
            return out;
        // SDL sends this for size changes made by the program as well as by the user, so both
        // kinds reach the engine.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            out.kind = Kind::Resized;
            out.width = e.window.data1;
            out.height = e.window.data2;
            return out;
        default:
            return std::nullopt;
        }
    default:
        return std::nullopt;
    }
}
} // namespace

void PumpWindowEvents(Engine& engine) {
    // Without a window there are no window events (and polling would need the video subsystem).
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    // The queue is drained on each call and events are applied in SDL's order, so a press and
    // release within one frame both reach the engine.
    SDL_Event e;
    while (SDL_PollEvent(&e))
        if (std::optional<WindowEvent> event = Translate(e)) ApplyWindowEvent(engine, *event);
}

} // namespace engine
