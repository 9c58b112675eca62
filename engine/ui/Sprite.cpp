/*
 * Builds sprites from an image file or from raw pixels and uploads them lazily. Load ends in
 * FromPixels, so both routes pass the same size check, and the pixels stay in memory after the
 * upload so that TextureFor can create the texture again for a different backend.
 */
#include "engine/ui/Sprite.h"

#include "engine/Engine.h"
#include "engine/platform/Log.h"
#include "engine/render/Png.h"

#include <filesystem>

namespace engine {

std::shared_ptr<Sprite> Sprite::FromPixels(int width, int height, std::vector<std::uint8_t> rgba) {
    // Widened before multiplying, so the product is not computed in int; a 2 by 3 image needs
    // exactly 24 bytes.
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
    std::vector<std::uint8_t> pixels;
    int width = 0, height = 0;
    std::string error;
    if (!LoadPng(full.string(), pixels, width, height, &error)) {
        Log::Warning("Cannot load the image " + full.string() + ": " + error);
        return nullptr;
    }
    return FromPixels(width, height, std::move(pixels));
}

const Texture* Sprite::TextureFor(RenderBackend& backend) {
    if (!texture_ || textureOwner_ != &backend) {
        texture_ = backend.CreateTexture(rgba_.data(), width_, height_);
        textureOwner_ = &backend;
    }
    return texture_.get();
}

} // namespace engine
