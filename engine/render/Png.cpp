#include "engine/render/Png.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace engine {

namespace {
void SetError(std::string* error, const std::string& text) {
    if (error) *error = text;
}
} // namespace

bool LoadPng(const std::string& path, std::vector<std::uint8_t>& rgba, int& width, int& height,
             std::string* error) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        SetError(error, IMG_GetError());
        return false;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!converted) {
        SetError(error, SDL_GetError());
        return false;
    }
    width = converted->w;
    height = converted->h;
    const size_t row = static_cast<size_t>(width) * 4;
    rgba.resize(row * static_cast<size_t>(height));
    SDL_LockSurface(converted);
    for (int y = 0; y < height; ++y)
        std::memcpy(rgba.data() + row * static_cast<size_t>(y),
                    static_cast<const std::uint8_t*>(converted->pixels) +
                        static_cast<size_t>(converted->pitch) * y,
                    row);
    SDL_UnlockSurface(converted);
    SDL_FreeSurface(converted);
    return true;
}

bool SavePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height,
             std::string* error) {
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        SetError(error, "the picture is " + std::to_string(width) + "x" + std::to_string(height) +
                            " but has " + std::to_string(rgba.size()) + " bytes of pixels");
        return false;
    }
    // SDL only reads from the pixels here; the cast is for its C signature.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), width,
                                                              height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        SetError(error, SDL_GetError());
        return false;
    }
    int result = IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    if (result != 0) {
        SetError(error, IMG_GetError());
        return false;
    }
    return true;
}

} // namespace engine
