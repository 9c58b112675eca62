#pragma once
// Ray and point queries against the 2D box colliders of the world. Layer masks are bit masks of
// collision layers (1 << layer); board cells are on layer 8 (mask 256). Inactive objects and
// disabled colliders are never found.

#include "engine/math/Math.h"
#include "engine/physics/Ray.h"

#include <vector>

namespace engine {

class BoxCollider2D;
class GameObject;
class Transform;
class World;

struct RaycastHit2D {
    BoxCollider2D* collider = nullptr;
    Vec3 point;         // where the ray meets the collider, world space
    float distance = 0; // along the ray, in units of the ray's direction length
    explicit operator bool() const { return collider != nullptr; }
    GameObject* gameObject() const;
    Transform* transform() const;
};

class Physics2D {
public:
    static constexpr int AllLayers = -1;
    static constexpr float Infinity = 3.0e38f;

    // Every collider the ray meets within maxDistance, nearest first (ties keep creation order).
    // A ray meets a collider where it crosses the collider's plane inside its box; colliders seen
    // edge-on are missed.
    static std::vector<RaycastHit2D> RaycastAll(const Ray& ray, float maxDistance = Infinity,
                                                int layerMask = AllLayers);
    static std::vector<RaycastHit2D> RaycastAll(const World& world, const Ray& ray, float maxDistance,
                                                int layerMask);
    // The nearest hit, or an empty hit.
    static RaycastHit2D Raycast(const Ray& ray, float maxDistance = Infinity, int layerMask = AllLayers);
    static RaycastHit2D Raycast(const World& world, const Ray& ray, float maxDistance, int layerMask);
    // The first collider (creation order) whose box, projected onto the world XY plane, holds the
    // point; nullptr when none does.
    static BoxCollider2D* OverlapPoint(Vec2 point, int layerMask = AllLayers);
    static BoxCollider2D* OverlapPoint(const World& world, Vec2 point, int layerMask);
};

} // namespace engine
