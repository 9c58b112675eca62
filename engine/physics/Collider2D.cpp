/*
 * Supplies a box collider's layer and its world-space rectangle, which is recomputed when the
 * transform's version or the box's own fields have changed.
 */
#include "engine/physics/Collider2D.h"

#include "engine/scene/GameObject.h"

namespace engine {

int BoxCollider2D::layer() const {
    return gameObject().layer;
}

void BoxCollider2D::WorldBox(Vec3& center, Vec3& halfX, Vec3& halfY) const {
    const std::uint64_t version = transform().worldVersion();
    if (box_.version != version || box_.size != size || box_.offset != offset) {
        Mat4 m = transform().localToWorldMatrix();
        box_.center = m.MultiplyPoint(Vec3(offset, 0));
        box_.halfX = m.MultiplyVector(Vec3::Right()) * (size.x * 0.5f);
        // Half of each side: a 4 by 2 box under an identity transform has halfX (2, 0, 0) and
        // halfY (0, 1, 0).
        box_.halfY = m.MultiplyVector(Vec3::Up()) * (size.y * 0.5f);
        box_.version = version;
        box_.size = size;
        box_.offset = offset;
    }
    center = box_.center;
    halfX = box_.halfX;
    halfY = box_.halfY;
}

} // namespace engine
