/*
 * Routes one window event to the engine's input, its pause and quit notices, or the backend's
 * size. Positions are flipped using the backend's current height.
 */
#include "engine/backends/WindowEvent.h"

#include "engine/Engine.h"
#include "engine/render/Renderer.h"

namespace engine {

void ApplyWindowEvent(Engine& engine, const WindowEvent& event) {
    RenderBackend& backend = *engine.renderer().backend();
    const float width = static_cast<float>(backend.Width());
    const float height = static_cast<float>(backend.Height());
    // Window rows count from the top; the game's pixels count from the bottom.
    const Vec2 flipped{event.position.x, height - 1 - event.position.y};
    switch (event.kind) {
    case WindowEvent::Kind::MouseButton:
        engine.input().FeedMouseButton(event.code, event.down, flipped);
        break;
    case WindowEvent::Kind::MouseMove:
        engine.input().FeedMouseMove(flipped);
        break;
    case WindowEvent::Kind::MouseWheel:
        engine.input().FeedWheel(event.wheel);
        break;
    case WindowEvent::Kind::Finger:
        // Finger positions are fractions, so they are scaled as well as flipped: y = 0.25 at
        // height 600 gives 0.75 * 600 = 450.
        engine.input().FeedTouch(event.code, event.phase,
                                 {event.position.x * width, (1 - event.position.y) * height});
        break;
    case WindowEvent::Kind::Key:
        if (event.code != static_cast<int>(Key::None))
            engine.input().FeedKey(static_cast<Key>(event.code), event.down);
        break;
    case WindowEvent::Kind::Quit:
        engine.NotifyQuit();
        break;
    case WindowEvent::Kind::Hidden:
        engine.NotifyPause(true);
        break;
    case WindowEvent::Kind::Shown:
        engine.NotifyPause(false);
        break;
    case WindowEvent::Kind::Resized:
        // A size with an empty side is ignored, so the backend keeps its last usable one.
        if (event.width > 0 && event.height > 0) backend.Resize(event.width, event.height);
        break;
    }
}

} // namespace engine
