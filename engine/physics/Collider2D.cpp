#include "engine/physics/Collider2D.h"

#include "engine/scene/GameObject.h"

namespace engine {

int BoxCollider2D::layer() const {
    return gameObject().layer;
}

void BoxCollider2D::WorldBox(Vec3& center, Vec3& halfX, Vec3& halfY) const {
    Mat4 m = transform().localToWorldMatrix();
    center = m.MultiplyPoint(Vec3(offset, 0));
    halfX = m.MultiplyVector(Vec3::Right()) * (size.x * 0.5f);
    halfY = m.MultiplyVector(Vec3::Up()) * (size.y * 0.5f);
}

} // namespace engine
