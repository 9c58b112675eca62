#pragma once
// Off-screen drawing into a surface in memory with SDL's software renderer. Needs no display and no
// video driver, so it runs anywhere (headless runs, tests); every frame can be read back or saved.

#include "engine/backends/SdlRendererBackend.h"

struct SDL_Surface;

namespace engine {

class SoftwareBackend : public SdlRendererBackend {
public:
    // Throws EngineError when the surface cannot be made (no memory, a size of zero).
    SoftwareBackend(int width, int height);
    ~SoftwareBackend() override;
    void Present() override;
    // Makes a new surface of the new size; textures made before it must be made again.
    void Resize(int width, int height) override;
    std::string Name() const override { return "software"; }

private:
    void Create(int width, int height);
    void Destroy();
    SDL_Surface* surface_ = nullptr;
};

} // namespace engine
