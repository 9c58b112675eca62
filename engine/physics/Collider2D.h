#pragma once
// A 2D box collider: a rectangle in its object's local XY plane (size and offset in local units),
// moved, turned and scaled with the object. Physics2D finds it with rays and points; its collision
// layer is its object's layer.

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace engine {

class BoxCollider2D : public Component {
public:
    Vec2 size{1, 1};
    Vec2 offset{0, 0};

    int layer() const;
    // The box's centre and its two half-edge vectors in world space. Kept from one call to the next
    // while the transform, the size and the offset stay as they were.
    void WorldBox(Vec3& center, Vec3& halfX, Vec3& halfY) const;

private:
    struct Box {
        std::uint64_t version = 0; // the transform's world version it was made with; 0: none yet
        Vec2 size, offset;
        Vec3 center, halfX, halfY;
    };
    mutable Box box_;
};

} // namespace engine
