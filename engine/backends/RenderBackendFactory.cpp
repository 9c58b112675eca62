/*
 * Builds the render backend for a mode; the title matters only for a window.
 */
#include "engine/backends/NullBackend.h"
#include "engine/backends/SdlWindowBackend.h"
#include "engine/backends/SoftwareBackend.h"
#include "engine/render/Renderer.h"

namespace engine {

std::unique_ptr<RenderBackend> CreateRenderBackend(RenderMode mode, int width, int height,
                                                   const std::string& title) {
    switch (mode) {
    case RenderMode::Window:
        return std::make_unique<SdlWindowBackend>(width, height, title);
    case RenderMode::Offscreen:
        return std::make_unique<SoftwareBackend>(width, height);
    case RenderMode::Null:
        // Null leaves the switch instead of returning, so a value outside the three modes also
        // ends with the NullBackend below.
        break;
    }
    return std::make_unique<NullBackend>(width, height);
}

} // namespace engine
