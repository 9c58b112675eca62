#pragma once
// Collects the triangles of one frame in pixels. The renderer sets the view once per frame; each
// renderer component appends its own triangles through the helpers here (boxes, quads and triangles
// in world space), which project and shade them.

#include "engine/math/Math.h"
#include "engine/render/RenderBackend.h"

#include <string>
#include <vector>

namespace engine {

class Renderer;

class GeometryBuilder {
public:
    // worldToPixels maps world points to pixels (origin top-left) with the view depth in z;
    // viewForward is the camera's viewing direction and toLight the direction towards the light,
    // both unit length in world space.
    void BeginFrame(const Mat4& worldToPixels, Vec3 viewForward, Vec3 toLight, int width, int height,
                    const Renderer* renderer);
    void Clear();

    int width() const { return width_; }
    int height() const { return height_; }
    Vec3 viewForward() const { return viewForward_; }
    // Pixel position (origin top-left) of a world point, and its depth in front of the camera.
    Vec2 ToPixels(Vec3 world) const;
    float Depth(Vec3 world) const;
    // A renderer-wide colour of the renderer being drawn (white when unset).
    Color GlobalColor(const std::string& name) const;

    // Brightness of a surface facing `worldNormal` under the fixed light: 1 when it faces the light,
    // never below the ambient level.
    float Shade(Vec3 worldNormal) const;
    // A box of `size` centred at `center` in the local space of `localToWorld`. Only the faces that
    // look towards the camera are added; each is coloured color * Shade(normal) * brightness (alpha
    // unchanged, clamped to 0..1).
    void AddBox(const Mat4& localToWorld, Vec3 center, Vec3 size, Color color, float brightness = 1);
    // A flat quad (corners in order around its edge) in world space, seen from either side.
    void AddQuad(const Vec3 corners[4], const Vec2 uvs[4], Color color);
    // A triangle in world space, seen from either side, shaded by its normal.
    void AddTriangle(Vec3 a, Vec3 b, Vec3 c, Color color);

    std::vector<Vertex>& vertices() { return vertices_; }
    std::vector<int>& indices() { return indices_; }

private:
    int AddVertex(Vec2 position, Color color, Vec2 uv = {});

    Mat4 worldToPixels_;
    Vec3 viewForward_{0, 0, 1};
    Vec3 toLight_{0, 0, -1};
    int width_ = 0;
    int height_ = 0;
    const Renderer* renderer_ = nullptr; // the renderer this builder belongs to; set per frame
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

} // namespace engine
