/*
 * Sends each box and triangle to the builder in the object's transform, tinted by the material
 * colour.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/GeometryBuilder.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
Color Tint(Color part, Color material, bool greyscale) {
    if (greyscale) {
        // The weights sum to 1, so white stays white while pure red becomes 0.3 grey. The material
        // multiplies afterwards and can still colour a greyscale mesh.
        const float brightness = 0.3f * part.r + 0.59f * part.g + 0.11f * part.b;
        part = {brightness, brightness, brightness, part.a};
    }
    return {part.r * material.r, part.g * material.g, part.b * material.b, part.a * material.a};
}
} // namespace

void MeshRenderer::BuildGeometry(GeometryBuilder& out) const {
    Mat4 m = transform().localToWorldMatrix();
    for (const MeshBox& box : boxes)
        out.AddBox(m, box.center, box.size, Tint(box.color, color, greyscale));
    for (const MeshTriangle& t : triangles)
        out.AddTriangle(m.MultiplyPoint(t.a), m.MultiplyPoint(t.b), m.MultiplyPoint(t.c),
                        Tint(t.color, color, greyscale));
}

} // namespace engine
