/*
 * Loads images into tightly packed RGBA8 memory and writes such pixels out as PNG. Loading goes
 * through the image library and an SDL surface, which is converted and then copied row by row.
 * Saving from a full buffer wraps that buffer as a row source and shares the strip-based path:
 * Encode pulls strips from the source, libpng hands the compressed bytes to a callback that
 * gathers them in an Encoder, and WriteFile puts them on disk once encoding has succeeded.
 */
#include "engine/render/Png.h"

#include "engine/backends/ImageLibrary.h"

#include <SDL.h>
#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace engine {

namespace {
void SetError(std::string* error, const std::string& text) {
    if (error) *error = text;
}
} // namespace

// The outputs are assigned only after both decoding and conversion succeed, so a failed load
// leaves the caller's pixels and size as they were.
bool LoadPng(const std::string& path, std::vector<std::uint8_t>& rgba, int& width, int& height,
             std::string* error) {
    std::string missing;
    const ImageLibrary* images = ImageLibrary::Get(&missing);
    if (!images) {
        SetError(error, missing);
        return false;
    }
    SDL_Surface* loaded = images->Load(path.c_str());
    if (!loaded) {
        SetError(error, IMG_GetError());
        return false;
    }
    // RGBA32 names a byte order, so memory holds R, G, B, A on little- and big-endian machines
    // alike.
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
    // A surface's pitch may exceed width * 4 because of row padding, so each row is copied on its
    // own to keep the result tightly packed.
    for (int y = 0; y < height; ++y)
        std::memcpy(rgba.data() + row * static_cast<size_t>(y),
                    static_cast<const std::uint8_t*>(converted->pixels) +
                        static_cast<size_t>(converted->pitch) * y,
                    row);
    SDL_UnlockSurface(converted);
    SDL_FreeSurface(converted);
    return true;
}

namespace {

// Rows fetched and encoded per step: a strip of a frame, not the frame.
constexpr int StripRows = 32;

struct Encoder {
    std::vector<std::uint8_t> encoded;
    char error[200] = "";
};

// libpng requires that an error handler never returns. The message is copied first, cut to fit the
// array, and the jump then lands at the setjmp in Encode.
void OnPngError(png_structp png, png_const_charp message) {
    auto* encoder = static_cast<Encoder*>(png_get_error_ptr(png));
    std::snprintf(encoder->error, sizeof encoder->error, "%s", message);
    png_longjmp(png, 1);
}

// An empty handler keeps libpng from printing warnings to stderr, which it does when given none.
void OnPngWarning(png_structp, png_const_charp) {}

void OnPngWrite(png_structp png, png_bytep data, png_size_t size) {
    auto* encoder = static_cast<Encoder*>(png_get_io_ptr(png));
    encoder->encoded.insert(encoder->encoded.end(), data, data + size);
}

void OnPngFlush(png_structp) {}

// Encodes the picture into `encoder`. libpng reports errors by jumping back here, so this frame holds
// nothing that needs destroying; the strip buffer and the output belong to the caller.
bool Encode(Encoder& encoder, int width, int height, const PngRowSource& source, std::uint8_t* strip) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &encoder, OnPngError, OnPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // A null info covers both failures, since it is also null when the write struct could not be
    // created.
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        std::snprintf(encoder.error, sizeof encoder.error, "out of memory");
        return false;
    }
    // Returns 0 when first passed and nonzero when OnPngError jumps back. It has to come before
    // the libpng calls below, which may raise errors.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &encoder, OnPngWrite, OnPngFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    // The last strip may be shorter: a height of 70 is fetched as 32, 32 and 6 rows.
    for (int y = 0; y < height; y += StripRows) {
        const int rows = height - y < StripRows ? height - y : StripRows;
        if (!source(y, rows, strip)) {
            png_destroy_write_struct(&png, &info);
            std::snprintf(encoder.error, sizeof encoder.error, "the pixels could not be read");
            return false;
        }
        for (int r = 0; r < rows; ++r)
            png_write_row(png, strip + rowBytes * static_cast<std::size_t>(r));
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

// Writes the whole file with checked calls: a failure that only shows when the file is closed (a full
// disk) is not lost.
bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string* error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        SetError(error, std::strerror(errno));
        return false;
    }
    std::size_t written = 0;
    // One write may take only part of the data, so the loop continues from the count so far and
    // retries when a signal interrupts it.
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    // Kept because close can overwrite errno.
    const int writeErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (written < bytes.size() || !closed) {
        SetError(error, std::strerror(written < bytes.size() ? writeErrno : errno));
        return false;
    }
    return true;
}

} // namespace

bool SavePngRows(const std::string& path, int width, int height, const PngRowSource& source,
                 std::string* error) {
    if (width <= 0 || height <= 0) {
        SetError(error, "the picture is " + std::to_string(width) + "x" + std::to_string(height));
        return false;
    }
    std::vector<std::uint8_t> strip(static_cast<std::size_t>(width) * 4 * StripRows);
    Encoder encoder;
    if (!Encode(encoder, width, height, source, strip.data())) {
        SetError(error, encoder.error);
        return false;
    }
    // The target is opened, and so truncated, only here: a failing source or encoder leaves an
    // existing file untouched.
    return WriteFile(path, encoder.encoded, error);
}

bool SavePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height,
             std::string* error) {
    // The sign checks come first so that the casts to size_t never see a negative number. A 2x2
    // picture must have exactly 16 bytes.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        SetError(error, "the picture is " + std::to_string(width) + "x" + std::to_string(height) +
                            " but has " + std::to_string(rgba.size()) + " bytes of pixels");
        return false;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    // Capturing by reference works because the source is called only before SavePngRows returns.
    return SavePngRows(
        path, width, height,
        [&](int firstRow, int rows, std::uint8_t* out) {
            std::memcpy(out, rgba.data() + rowBytes * static_cast<std::size_t>(firstRow),
                        rowBytes * static_cast<std::size_t>(rows));
            return true;
        },
        error);
}

} // namespace engine
