#include "engine/ui/Sprite.h"

#include "engine/Engine.h"
#include "engine/platform/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <filesystem>

namespace engine {

std::shared_ptr<Sprite> Sprite::FromPixels(int width, int height, std::vector<std::uint8_t> rgba) {
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        return nullptr;
    auto s = std::make_shared<Sprite>();
    s->width_ = width;
    s->height_ = height;
    s->rgba_ = std::move(rgba);
    return s;
}

std::shared_ptr<Sprite> Sprite::Load(const std::string& path) {
    std::filesystem::path full(path);
    if (full.is_relative() && Engine::Exists())
        full = std::filesystem::path(Engine::Instance().config().assetsDir) / full;
    SDL_Surface* loaded = IMG_Load(full.string().c_str());
    if (!loaded) {
        Log::Warning("Cannot load the image " + full.string() + ": " + IMG_GetError());
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        Log::Warning("Cannot convert the image " + full.string() + ": " + SDL_GetError());
        return nullptr;
    }
    std::vector<std::uint8_t> pixels(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h) * 4);
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(rgba->w) * 4,
                    src + static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch),
                    static_cast<size_t>(rgba->w) * 4);
    int w = rgba->w, h = rgba->h;
    SDL_FreeSurface(rgba);
    return FromPixels(w, h, std::move(pixels));
}

const Texture* Sprite::TextureFor(RenderBackend& backend) {
    if (!texture_ || textureOwner_ != &backend) {
        texture_ = backend.CreateTexture(rgba_.data(), width_, height_);
        textureOwner_ = &backend;
    }
    return texture_.get();
}

} // namespace engine
