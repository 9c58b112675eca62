/*
 * Turns world-space shapes into one frame's list of coloured pixel vertices and the triangle
 * indices into it. BeginFrame must come first, since the helpers project with its matrix and use
 * its view and light directions for culling and shading. Each helper notes the current vertex
 * count as its base, appends its corners, then adds indices relative to that base, so shapes can
 * follow one another in any mix.
 */
#include "engine/render/GeometryBuilder.h"

#include "engine/render/Renderer.h"

#include <algorithm>

namespace engine {

namespace {
// Light that reaches surfaces turned away from the lamp, so no face is drawn black.
constexpr float Ambient = 0.45f;

Color Shaded(Color c, float factor) {
    return {Clamp01(c.r * factor), Clamp01(c.g * factor), Clamp01(c.b * factor), Clamp01(c.a)};
}
} // namespace

void GeometryBuilder::BeginFrame(const Mat4& worldToPixels, Vec3 viewForward, Vec3 toLight, int width,
                                 int height, const Renderer* renderer) {
    worldToPixels_ = worldToPixels;
    viewForward_ = viewForward.Normalized();
    toLight_ = toLight.Normalized();
    width_ = width;
    height_ = height;
    renderer_ = renderer;
    // Vertices and indices are emptied together, because an index left behind would point into the
    // next frame's vertices.
    Clear();
}

void GeometryBuilder::Clear() {
    vertices_.clear();
    indices_.clear();
}

Vec2 GeometryBuilder::ToPixels(Vec3 world) const {
    return worldToPixels_.MultiplyPoint(world).xy();
}

float GeometryBuilder::Depth(Vec3 world) const {
    return worldToPixels_.MultiplyPoint(world).z;
}

Color GeometryBuilder::GlobalColor(const std::string& name) const {
    return renderer_ ? renderer_->GetGlobalColor(name) : Color::White();
}

float GeometryBuilder::Shade(Vec3 worldNormal) const {
    // Surfaces turned away from the light are clamped to 0 and keep the ambient 0.45. A face
    // tilted 60 degrees from the light has facing 0.5 and gets 0.45 + 0.55 * 0.5 = 0.725.
    float facing = std::max(0.0f, Vec3::Dot(worldNormal.Normalized(), toLight_));
    return Ambient + (1 - Ambient) * facing;
}

int GeometryBuilder::AddVertex(Vec2 position, Color color, Vec2 uv) {
    vertices_.push_back(Vertex{position, color, uv});
    return static_cast<int>(vertices_.size()) - 1;
}

void GeometryBuilder::AddBox(const Mat4& localToWorld, Vec3 center, Vec3 size, Color color,
                             float brightness) {
    // The box's full edges in world space, so rotation and scale are already in them and half of
    // each leads from the centre to a face.
    const Vec3 axes[3] = {localToWorld.MultiplyVector({size.x, 0, 0}),
                          localToWorld.MultiplyVector({0, size.y, 0}),
                          localToWorld.MultiplyVector({0, 0, size.z})};
    Vec3 c = localToWorld.MultiplyPoint(center);
    // A mirroring transform turns the cross products inwards; the determinant's sign turns them back.
    float det = Vec3::Dot(axes[0], Vec3::Cross(axes[1], axes[2]));
    float handedness = det < 0 ? -1.0f : 1.0f;
    for (int k = 0; k < 3; ++k) {
        // The cyclic order makes u x v point to the same side as axis k: for k = 0 it is y x z,
        // which is +x.
        const Vec3& u = axes[(k + 1) % 3];
        const Vec3& v = axes[(k + 2) % 3];
        Vec3 outward = Vec3::Cross(u, v) * handedness;
        for (float side : {1.0f, -1.0f}) {
            Vec3 normal = outward * side;
            // Of two opposite faces at most one passes, so a box adds no more than three faces,
            // and these cannot cover one another. Edge-on faces are dropped too.
            if (Vec3::Dot(normal, viewForward_) >= 0) continue; // faces away from the camera
            Vec3 faceCenter = c + axes[k] * (0.5f * side);
            Color shaded = Shaded(color, Shade(normal) * brightness);
            int base = static_cast<int>(vertices_.size());
            AddVertex(ToPixels(faceCenter - u * 0.5f - v * 0.5f), shaded);
            AddVertex(ToPixels(faceCenter + u * 0.5f - v * 0.5f), shaded);
            AddVertex(ToPixels(faceCenter + u * 0.5f + v * 0.5f), shaded);
            AddVertex(ToPixels(faceCenter - u * 0.5f + v * 0.5f), shaded);
            // Two triangles that share the diagonal from the first corner to the third.
            indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    }
}

void GeometryBuilder::AddQuad(const Vec3 corners[4], const Vec2 uvs[4], Color color) {
    // A factor of 1 leaves the colour unlit and only clamps it to 0..1.
    Color c = Shaded(color, 1);
    int base = static_cast<int>(vertices_.size());
    for (int i = 0; i < 4; ++i)
        AddVertex(ToPixels(corners[i]), c, uvs[i]);
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void GeometryBuilder::AddTriangle(Vec3 a, Vec3 b, Vec3 c, Color color) {
    Vec3 normal = Vec3::Cross(b - a, c - a);
    // The corner order may give either normal; flipping it towards the camera makes the shade
    // independent of that order.
    if (Vec3::Dot(normal, viewForward_) > 0) normal = -normal; // lit on the side the camera sees
    Color shaded = Shaded(color, Shade(normal));
    int base = static_cast<int>(vertices_.size());
    AddVertex(ToPixels(a), shaded);
    AddVertex(ToPixels(b), shaded);
    AddVertex(ToPixels(c), shaded);
    indices_.insert(indices_.end(), {base, base + 1, base + 2});
}

} // namespace engine
