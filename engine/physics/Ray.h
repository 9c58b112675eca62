#pragma once
// A half-line in world space: points origin + direction * t for t >= 0. Distances along a ray are in
// world units when the direction has unit length (the camera's rays always do).

#include "engine/math/Math.h"

namespace engine {

struct Ray {
    Vec3 origin;
    Vec3 direction{0, 0, 1};
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace engine
