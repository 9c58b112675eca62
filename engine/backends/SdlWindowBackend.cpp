#include "engine/backends/SdlWindowBackend.h"

#include "engine/Engine.h"
#include "engine/platform/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Share of the display's usable height a window may take.
constexpr double DisplayShare = 0.9;

EngineError NoDisplay(const std::string& reason) {
    return EngineError("No display available (SDL: " + reason +
                       "). Run with --headless to play without a window.");
}
} // namespace

void SdlWindowBackend::FitToDisplay(int& width, int& height, int displayWidth, int displayHeight) {
    if (width <= 0 || height <= 0) return;
    double scale = 1;
    if (displayWidth > 0) scale = std::min(scale, displayWidth * DisplayShare / width);
    if (displayHeight > 0) scale = std::min(scale, displayHeight * DisplayShare / height);
    if (scale >= 1) return;
    width = std::max(1, static_cast<int>(std::lround(width * scale)));
    height = std::max(1, static_cast<int>(std::lround(height * scale)));
}

SdlWindowBackend::SdlWindowBackend(int width, int height, const std::string& title) {
    // SDL counts the subsystem's users itself: the video subsystem ends with the last window.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw NoDisplay(SDL_GetError());
    // Without a display SDL falls back to drivers that show nothing; a window there would be invisible.
    // They are accepted only when asked for by name (tests use the dummy driver that way).
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) &&
        !(requested && SDL_strcasecmp(requested, driver) == 0)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw NoDisplay(std::string("only the '") + driver + "' video driver is available");
    }
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) FitToDisplay(width, height, usable.w, usable.h);
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE);
    if (!window_) {
        std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw NoDisplay(reason);
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) {
        Log::Info(std::string("No accelerated renderer (") + SDL_GetError() + "); drawing in software.");
        renderer = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        std::string reason = SDL_GetError();
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw EngineError("Cannot draw in the window (SDL: " + reason +
                          "). Run with --headless to play without a window.");
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        if (info.name) rendererName_ = info.name;
        software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
    int outW = width, outH = height;
    SDL_GetRendererOutputSize(renderer, &outW, &outH);
    Attach(renderer, outW, outH);
}

SdlWindowBackend::~SdlWindowBackend() {
    SDL_Renderer* renderer = sdlRenderer();
    Detach();
    if (frame_) SDL_DestroyTexture(frame_);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindowBackend::ChooseTarget() {
    SDL_Renderer* renderer = sdlRenderer();
    SDL_SetRenderTarget(renderer, nullptr);
    if (frame_) SDL_DestroyTexture(frame_);
    frame_ = nullptr;
    // Straight into the window unless frames must be kept where the window would lose them.
    if (!keepFrames_ || software_ || !SDL_RenderTargetSupported(renderer)) return;
    frame_ =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, Width(), Height());
    if (frame_ && SDL_SetRenderTarget(renderer, frame_) != 0) {
        SDL_DestroyTexture(frame_);
        frame_ = nullptr;
    }
    if (!frame_) Log::Warning(std::string("Cannot keep the window's frames for reading: ") + SDL_GetError());
}

void SdlWindowBackend::KeepFrames(bool keep) {
    if (keep == keepFrames_) return;
    keepFrames_ = keep;
    ChooseTarget();
}

void SdlWindowBackend::Present() {
    SDL_Renderer* renderer = sdlRenderer();
    presented_ = true;
    if (!frame_) {
        SDL_RenderPresent(renderer);
        return;
    }
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_RenderCopy(renderer, frame_, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    SDL_SetRenderTarget(renderer, frame_);
}

bool SdlWindowBackend::LastFrameReadable() const {
    // The software renderer draws into the window's own surface, which keeps the last frame.
    return frame_ || software_ || !presented_;
}

bool SdlWindowBackend::FrameReadable() {
    if (LastFrameReadable()) return true;
    Log::Warning("The window did not keep its last frame; ask for frames to be kept before drawing "
                 "them (screenshots do), or use --headless.");
    return false;
}

void SdlWindowBackend::Resize(int width, int height) {
    // With the frame texture as the target SDL would report the texture's size, not the window's.
    SDL_SetRenderTarget(sdlRenderer(), nullptr);
    int outW = width, outH = height;
    SDL_GetRendererOutputSize(sdlRenderer(), &outW, &outH);
    if (outW > 0 && outH > 0) SetSize(outW, outH);
    ChooseTarget();
}

std::string SdlWindowBackend::Name() const {
    return "window (" + rendererName_ + ")";
}

} // namespace engine
