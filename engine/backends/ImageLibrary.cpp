/*
 * Resolves IMG_Load on the first Get call and keeps the result; the Load pointer doubles as the
 * success flag, so a failure is remembered and reported again.
 */
#include "engine/backends/ImageLibrary.h"

#include "engine/backends/SharedLibrary.h"

#include <mutex>

namespace engine {

const ImageLibrary* ImageLibrary::Get(std::string* why) {
    static std::once_flag once;
    static ImageLibrary functions{};
    static std::string error;
    std::call_once(once, [] {
        SharedLibrary library("libSDL2_image-2.0.so.0");
        if (!library.Find("IMG_Load", functions.Load)) error = library.error();
    });
    if (!functions.Load && why) *why = error;
    return functions.Load ? &functions : nullptr;
}

} // namespace engine
