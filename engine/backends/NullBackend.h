#pragma once
// A backend that draws nothing and keeps no pixels: fast headless tests. It still reports its size
// and makes textures that know theirs, so game code runs unchanged. It needs no SDL at all.

#include "engine/render/RenderBackend.h"

namespace engine {

class NullBackend : public RenderBackend {
public:
    NullBackend(int width, int height) : width_(width), height_(height) {}
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void Clear(Color) override {}
    void DrawGeometry(const Vertex*, int, const int*, int, const Texture*) override {}
    std::shared_ptr<Texture> CreateTexture(const std::uint8_t* rgba, int width, int height) override;
    void SetClip(int, int, int, int) override {}
    void Present() override {}
    bool ReadPixels(std::vector<std::uint8_t>&) override { return false; }
    bool SavePNG(const std::string& path) override;
    void Resize(int width, int height) override {
        width_ = width;
        height_ = height;
    }
    std::string Name() const override { return "null"; }
    bool DrawsNothing() const override { return true; }

private:
    int width_;
    int height_;
};

} // namespace engine
