/*
 * Supplies a backend factory that returns null for every mode and an event pump that does nothing.
 */
#include "engine/Renderer.h"
#include "engine/WindowEvents.h"
namespace engine {
std::unique_ptr<RenderBackend> CreateRenderBackend(RenderMode, int, int, const std::string&) { return nullptr; }
void PumpWindowEvents(Engine&) {}
} // namespace engine
