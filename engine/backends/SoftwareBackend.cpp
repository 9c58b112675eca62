/*
 * Pairs a memory surface with an SDL software renderer that draws into it. Create and Destroy
 * handle the two together, and Resize runs one after the other, which expires the textures made
 * before.
 */
#include "engine/backends/SoftwareBackend.h"

#include "engine/Engine.h"

#include <SDL.h>

namespace engine {

SoftwareBackend::SoftwareBackend(int width, int height) {
    Create(width, height);
}

SoftwareBackend::~SoftwareBackend() {
    Destroy();
}

void SoftwareBackend::Create(int width, int height) {
    if (width <= 0 || height <= 0)
        throw EngineError("Cannot render off-screen at " + std::to_string(width) + "x" +
                          std::to_string(height) + " pixels: both sides must be at least 1.");
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_)
        throw EngineError(std::string("Cannot make the off-screen surface (SDL: ") + SDL_GetError() + ").");
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer) {
        // Copied before the cleanup, since later SDL calls may overwrite the error text.
        std::string reason = SDL_GetError();
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
        throw EngineError("Cannot start the off-screen renderer (SDL: " + reason + ").");
    }
    Attach(renderer, width, height);
}

void SoftwareBackend::Destroy() {
    // Fetched first because Detach clears the pointer. The renderer goes before the surface it
    // draws into.
    SDL_Renderer* renderer = sdlRenderer();
    Detach();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = nullptr;
}

void SoftwareBackend::Present() {
    SDL_RenderPresent(sdlRenderer());
}

void SoftwareBackend::Resize(int width, int height) {
    // An unchanged size keeps the surface, its picture and the existing textures.
    if (width == Width() && height == Height()) return;
    Destroy();
    Create(width, height);
}

} // namespace engine
