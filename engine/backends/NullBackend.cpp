/*
 * Supplies the parts of the null renderer that need code: textures that remember only their size,
 * and a picture save that refuses with a warning.
 */
#include "engine/backends/NullBackend.h"

#include "engine/platform/Log.h"

namespace engine {

namespace {
class NullTexture : public Texture {
public:
    NullTexture(int width, int height) : width_(width), height_(height) {}
    int Width() const override { return width_; }
    int Height() const override { return height_; }

private:
    int width_;
    int height_;
};
} // namespace

// The pixel pointer is never read, so it may be null.
std::shared_ptr<Texture> NullBackend::CreateTexture(const std::uint8_t*, int width, int height) {
    return std::make_shared<NullTexture>(width, height);
}

bool NullBackend::SavePNG(const std::string& path) {
    Log::Warning("Cannot save a picture to " + path +
                 ": the null renderer keeps no pixels (use --headless for the off-screen renderer).");
    return false;
}

} // namespace engine
