/*
 * Copies each draw request into a DrawCall, stamped with the clip rectangle that the latest
 * SetClip left, and keeps the textures it creates together with their bytes. A test passes it to
 * the UI drawing and then reads draws and textures. Both lists only grow, since Clear, Present and
 * Resize leave them alone, so calls from several frames pile up in order.
 */
#pragma once
// A render backend for UI tests that keeps what it was asked to draw instead of drawing it.

#include "engine/render/RenderBackend.h"

#include <memory>
#include <vector>

namespace uitest {

struct FakeTexture : engine::Texture {
    int w = 0, h = 0;
    std::vector<std::uint8_t> pixels;
    int Width() const override { return w; }
    int Height() const override { return h; }
};

struct DrawCall {
    std::vector<engine::Vertex> vertices;
    std::vector<int> indices;
    // Not owned; for a texture made by this backend, the backend's textures list keeps the object
    // alive.
    const engine::Texture* texture = nullptr;
    int clip[4] = {0, 0, 0, 0};
};

class FakeBackend : public engine::RenderBackend {
public:
    FakeBackend(int w, int h) : w_(w), h_(h) {}
    int Width() const override { return w_; }
    int Height() const override { return h_; }
    void Clear(engine::Color) override {}
    void DrawGeometry(const engine::Vertex* v, int vc, const int* idx, int ic,
                      const engine::Texture* t) override {
        DrawCall d;
        d.vertices.assign(v, v + vc);
        d.indices.assign(idx, idx + ic);
        d.texture = t;
        for (int i = 0; i < 4; ++i)
            d.clip[i] = clip_[i];
        draws.push_back(std::move(d));
    }
    std::shared_ptr<engine::Texture> CreateTexture(const std::uint8_t* rgba, int w, int h) override {
        auto t = std::make_shared<FakeTexture>();
        t->w = w;
        t->h = h;
        // Reads four bytes per pixel, so a 2x3 texture needs 24 bytes at rgba. Casting before
        // multiplying keeps the product out of int range limits.
        t->pixels.assign(rgba, rgba + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
        textures.push_back(t);
        return t;
    }
    void SetClip(int x, int y, int w, int h) override {
        clip_[0] = x;
        clip_[1] = y;
        clip_[2] = w;
        clip_[3] = h;
    }
    void Present() override {}
    bool ReadPixels(std::vector<std::uint8_t>&) override { return false; }
    bool SavePNG(const std::string&) override { return false; }
    void Resize(int w, int h) override {
        w_ = w;
        h_ = h;
    }
    std::string Name() const override { return "fake"; }

    std::vector<DrawCall> draws;
    std::vector<std::shared_ptr<FakeTexture>> textures;

private:
    int w_, h_;
    int clip_[4] = {0, 0, 0, 0};
};

} // namespace uitest
