#pragma once
namespace engine {
class Engine;
// Reads the window's pending events: input goes to Engine::input(), focus and minimise changes to
// NotifyPause, closing the window to NotifyQuit.
void PumpWindowEvents(Engine& engine);
} // namespace engine
