#pragma once
// A resizable desktop window drawn by SDL's accelerated renderer, or its software renderer when no
// accelerated one works. Frames are drawn into a texture of the window's size and copied to the
// window when presented, so the last frame can always be read back (screenshots).

#include "engine/backends/SdlRendererBackend.h"

#include <string>

struct SDL_Window;
struct SDL_Texture;

namespace engine {

class SdlWindowBackend : public SdlRendererBackend {
public:
    // The window keeps the asked-for aspect ratio but is made smaller when it would not fit in 90 % of
    // the display's usable height. Throws EngineError naming --headless when no display is available.
    SdlWindowBackend(int width, int height, const std::string& title);
    ~SdlWindowBackend() override;
    void Present() override;
    // The window now has this size (from the window's events): drawing follows it.
    void Resize(int width, int height) override;
    std::string Name() const override;

    // The size a window for width x height gets on a display whose usable height is displayHeight.
    static void FitToDisplay(int& width, int& height, int displayHeight);

private:
    void MakeFrameTexture();
    SDL_Window* window_ = nullptr;
    SDL_Texture* frame_ = nullptr;
    std::string rendererName_;
};

} // namespace engine
