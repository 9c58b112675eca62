#pragma once
// A resizable desktop window drawn by SDL's accelerated renderer, or its software renderer when no
// accelerated one works. Frames are drawn straight into the window at its own pixel size. An
// accelerated renderer may lose a frame once it is presented, so when frames must be kept
// (KeepFrames, for screenshots) it draws into a texture of the window's size and copies that to the
// window instead; the software renderer's window surface keeps its last frame anyway.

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
    void KeepFrames(bool keep) override;
    std::string Name() const override;
    // Whether frames go through the off-screen texture (kept frames on an accelerated renderer).
    bool DrawsOffscreen() const { return frame_ != nullptr; }

    // The size a window for width x height gets on a display whose usable area is displayWidth x
    // displayHeight: scaled down, keeping its shape, until it fits both ways (0 leaves a side free).
    static void FitToDisplay(int& width, int& height, int displayWidth, int displayHeight);

private:
    // Makes or drops the off-screen texture as keeping frames needs it, at the current size.
    void ChooseTarget();
    bool LastFrameReadable() const;
    // False (with a log line) when the last frame went to the screen without being kept.
    bool FrameReadable() override;

    SDL_Window* window_ = nullptr;
    SDL_Texture* frame_ = nullptr;
    std::string rendererName_;
    bool software_ = false;
    bool keepFrames_ = false;
    bool presented_ = false; // a frame has gone to the window
};

} // namespace engine
