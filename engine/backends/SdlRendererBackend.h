#pragma once
// The drawing shared by the backends built on an SDL_Renderer (the window and the off-screen
// surface): clearing, triangles, textures, clipping and reading the frame back. The derived backend
// creates the SDL renderer and decides what presenting means.

#include "engine/render/RenderBackend.h"

#include <memory>

struct SDL_Renderer;
struct SDL_Vertex;

namespace engine {

class SdlRendererBackend : public RenderBackend {
public:
    ~SdlRendererBackend() override;
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void Clear(Color color) override;
    void DrawGeometry(const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                      const Texture* texture = nullptr) override;
    void FillRect(int x, int y, int width, int height, Color color) override;
    std::shared_ptr<Texture> CreateTexture(const std::uint8_t* rgba, int width, int height) override;
    void SetClip(int x, int y, int width, int height) override;
    bool ReadPixels(std::vector<std::uint8_t>& rgba) override;
    bool SavePNG(const std::string& path) override;

protected:
    SdlRendererBackend();
    // Takes the renderer the derived class made and starts drawing with straight-alpha blending.
    void Attach(SDL_Renderer* renderer, int width, int height);
    // Textures made by this backend stop touching SDL once it goes.
    void Detach();
    SDL_Renderer* sdlRenderer() const { return renderer_; }
    // Whether the last frame can be read back; a backend that may have lost it says so in the log.
    virtual bool FrameReadable() { return true; }
    void SetSize(int width, int height) {
        width_ = width;
        height_ = height;
    }

private:
    // Reads `rows` rows of the last frame from `firstRow` on as RGBA8.
    bool ReadRows(int firstRow, int rows, std::uint8_t* rgba);

    SDL_Renderer* renderer_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    // Shared with the textures: they free their SDL texture only while this is alive.
    std::shared_ptr<SDL_Renderer*> owner_;
    std::vector<SDL_Vertex> converted_;
};

} // namespace engine
