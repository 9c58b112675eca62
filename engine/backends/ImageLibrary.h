#pragma once
// SDL_image, opened the first time a picture file is read rather than when the game starts. Its
// decoders bring TIFF, JPEG and WebP libraries (about 2 MB of resident memory once mapped); a run that
// never reads a picture (a headless bot game) never maps them. Pictures are written without it
// (render/Png).

#include <SDL_image.h>

#include <string>

namespace engine {

struct ImageLibrary {
    decltype(&::IMG_Load) Load;

    // The library, opened on the first call (from any thread); null when it cannot be, with the
    // reason in `why`.
    static const ImageLibrary* Get(std::string* why = nullptr);
};

} // namespace engine
