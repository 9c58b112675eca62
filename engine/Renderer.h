/*
 * Owns a render backend, which may be null; drawing a world leaves it untouched.
 */
#pragma once
// Placeholder: the renderer and its backends.
#include "engine/Engine.h"
#include "engine/RenderBackend.h"

#include <memory>
#include <string>

namespace engine {
class World;
std::unique_ptr<RenderBackend> CreateRenderBackend(RenderMode mode, int width, int height, const std::string& title);
class Renderer {
public:
    explicit Renderer(std::unique_ptr<RenderBackend> backend) : backend_(std::move(backend)) {}
    void Render(World&) {}
    // Borrowed pointer: the renderer keeps ownership, so it must not be deleted or outlive the
    // renderer.
    RenderBackend* backend() { return backend_.get(); }

private:
    std::unique_ptr<RenderBackend> backend_;
};
} // namespace engine
