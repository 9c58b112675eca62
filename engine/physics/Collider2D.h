#pragma once
// A 2D box collider: a rectangle in its object's local XY plane (size and offset in local units),
// moved, turned and scaled with the object. Physics2D finds it with rays and points; its collision
// layer is its object's layer.

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class BoxCollider2D : public Component {
public:
    Vec2 size{1, 1};
    Vec2 offset{0, 0};

    int layer() const;
    // The box's centre and its two half-edge vectors in world space.
    void WorldBox(Vec3& center, Vec3& halfX, Vec3& halfY) const;
};

} // namespace engine
