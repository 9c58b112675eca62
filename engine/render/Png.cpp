#include "engine/render/Png.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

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
    // The picture is encoded into memory and written with checked calls: writing through SDL's file
    // streams would lose a failure that only shows when the stream is closed (a full disk).
    std::vector<std::uint8_t> encoded;
    SDL_RWops* memory = SDL_AllocRW();
    if (!memory) {
        SDL_FreeSurface(surface);
        SetError(error, SDL_GetError());
        return false;
    }
    memory->hidden.unknown.data1 = &encoded;
    memory->write = [](SDL_RWops* rw, const void* data, size_t size, size_t count) -> size_t {
        auto* out = static_cast<std::vector<std::uint8_t>*>(rw->hidden.unknown.data1);
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        out->insert(out->end(), bytes, bytes + size * count);
        return count;
    };
    memory->size = [](SDL_RWops* rw) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::vector<std::uint8_t>*>(rw->hidden.unknown.data1)->size());
    };
    memory->seek = [](SDL_RWops* rw, Sint64, int whence) -> Sint64 {
        // Only asking where the end is: the encoder writes front to back.
        if (whence != RW_SEEK_CUR && whence != RW_SEEK_END) return -1;
        return static_cast<Sint64>(static_cast<std::vector<std::uint8_t>*>(rw->hidden.unknown.data1)->size());
    };
    memory->close = [](SDL_RWops* rw) -> int {
        SDL_FreeRW(rw);
        return 0;
    };
    const int result = IMG_SavePNG_RW(surface, memory, 1);
    SDL_FreeSurface(surface);
    if (result != 0) {
        SetError(error, IMG_GetError());
        return false;
    }
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        SetError(error, std::strerror(errno));
        return false;
    }
    std::size_t written = 0;
    while (written < encoded.size()) {
        const ssize_t n = ::write(fd, encoded.data() + written, encoded.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    const int writeErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (written < encoded.size() || !closed) {
        SetError(error, std::strerror(written < encoded.size() ? writeErrno : errno));
        return false;
    }
    return true;
}

} // namespace engine
