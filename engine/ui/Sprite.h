#pragma once
// Pixels for an Image: decoded once (from a PNG file or given in code) and uploaded as a texture to
// the backend the first time it is drawn there.

#include "engine/render/RenderBackend.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Sprite {
public:
    // Loads a PNG (or any format the image library reads). A relative path is taken from the
    // engine's assets folder. Returns null, with a log line naming the file and the reason, on failure.
    static std::shared_ptr<Sprite> Load(const std::string& path);
    // Straight RGBA8 pixels, row by row from the top; null when the size does not match the data.
    static std::shared_ptr<Sprite> FromPixels(int width, int height, std::vector<std::uint8_t> rgba);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return rgba_; }

    // The texture on this backend, created on first use.
    const Texture* TextureFor(RenderBackend& backend);

private:
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> rgba_;
    std::shared_ptr<Texture> texture_;
    const RenderBackend* textureOwner_ = nullptr;
};

} // namespace engine
