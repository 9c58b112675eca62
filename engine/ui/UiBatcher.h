#pragma once
// Collects UI triangles in screen pixels and hands them to the backend in as few DrawGeometry calls as
// the textures and clip rectangles allow. Its buffers are kept from frame to frame, so drawing an
// unchanged UI allocates nothing.

#include "engine/render/RenderBackend.h"
#include "engine/ui/UiGeometry.h"

#include <vector>

namespace engine {

class UiBatcher {
public:
    void Begin(RenderBackend& backend);
    // Draws what is pending and removes any clip.
    void End();

    RenderBackend& backend() const { return *backend_; }

    // Clips what follows to a pixel rectangle (origin top-left); a width of zero or less removes it.
    void SetClip(int x, int y, int width, int height);

    // Starts a run of triangles with the given texture (null: plain colour); returns the index that
    // the next added vertex will have.
    int Reserve(const Texture* texture);
    void AddVertex(Vec2 pixel, Color color, Vec2 uv = {0, 0});
    void AddTriangle(int i0, int i1, int i2);
    // A quadrilateral from four pixel corners in order around its edge, with matching texture
    // coordinates. An axis-aligned one is handed on starting at its top-left corner on screen and going
    // clockwise (see AddQuad), so that the software renderer draws it as a rectangle.
    void AddQuad(const Vec2 (&corners)[4], Color color, const Vec2 (&uvs)[4], const Texture* texture);
    // The index of the top-left corner (pixels, origin top-left) when the four corners in order around
    // the edge make an axis-aligned rectangle; -1 otherwise.
    static int TopLeftOfRectangle(const Vec2 (&corners)[4]);

    // Number of DrawGeometry calls made since Begin (for tests and benchmarks).
    int drawCalls() const { return drawCalls_; }
    int vertexCount() const { return static_cast<int>(vertices_.size()); }

private:
    void Flush();

    RenderBackend* backend_ = nullptr; // the renderer's backend, which owns this batcher's frame
    const Texture* texture_ = nullptr; // the texture of the run being batched; flushed before the frame ends
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    int drawCalls_ = 0;
};

} // namespace engine
