#pragma once
// The drawing surface the renderer and the UI draw on. Coordinates are pixels with the origin
// at the top-left of the surface (y grows downwards), as the backends have them.

#include "engine/math/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct Vertex {
    Vec2 position; // pixels, origin top-left
    Color color;
    Vec2 uv; // texture coordinates 0..1 (ignored without a texture)
};

// A texture owned by a backend. Released when the last reference goes.
class Texture {
public:
    virtual ~Texture() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // Which kind of backend made the texture (an address private to that kind, or nullptr), so that a
    // backend knows its own textures without a type query on every draw.
    const void* kind() const { return kind_; }

protected:
    Texture() = default;
    explicit Texture(const void* kind) : kind_(kind) {}

private:
    const void* kind_ = nullptr;
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void Clear(Color color) = 0;
    // Triangles given by index triples into vertices, optionally textured.
    virtual void DrawGeometry(const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                              const Texture* texture = nullptr) = 0;
    // Fills a rectangle with one colour, replacing what is there (no blending). The default draws two
    // triangles; backends with a faster plain fill use it.
    virtual void FillRect(int x, int y, int width, int height, Color color) {
        const Color opaque = color.WithAlpha(1);
        const Vertex v[4] = {
            {Vec2(static_cast<float>(x), static_cast<float>(y)), opaque, {}},
            {Vec2(static_cast<float>(x + width), static_cast<float>(y)), opaque, {}},
            {Vec2(static_cast<float>(x + width), static_cast<float>(y + height)), opaque, {}},
            {Vec2(static_cast<float>(x), static_cast<float>(y + height)), opaque, {}}};
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        DrawGeometry(v, 4, indices, 6);
    }
    // Creates a texture from straight (non-premultiplied) RGBA8 pixels, row by row from the top.
    virtual std::shared_ptr<Texture> CreateTexture(const std::uint8_t* rgba, int width, int height) = 0;
    // Clips drawing to a rectangle; a width of zero or less removes the clip.
    virtual void SetClip(int x, int y, int width, int height) = 0;
    virtual void Present() = 0;
    // A backend that shows its frames on a screen may throw a frame away once it is presented. Asked
    // to keep frames, it draws so that the last one stays readable (screenshots), at some cost per
    // frame; backends that always keep them (off-screen) or never do (null) ignore this.
    virtual void KeepFrames(bool /*keep*/) {}
    // Reads the last drawn frame as RGBA8 pixels; false when the backend keeps no pixels.
    virtual bool ReadPixels(std::vector<std::uint8_t>& rgba) = 0;
    // Saves the last drawn frame as PNG; false (with a log line) when it cannot.
    virtual bool SavePNG(const std::string& path) = 0;
    // Backends that own a window or device may be resized by the platform.
    virtual void Resize(int width, int height) = 0;
    virtual std::string Name() const = 0;
    // True for a backend that throws every drawing away (the null backend): the renderer then skips
    // building the frame altogether.
    virtual bool DrawsNothing() const { return false; }
};

} // namespace engine
