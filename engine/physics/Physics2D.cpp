#include "engine/physics/Physics2D.h"

#include "engine/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Slack on the box edges, so that a point exactly on the shared edge of two cells finds one of them.
constexpr float EdgeSlack = 1e-5f;

bool InMask(int layer, int mask) {
    if (mask == Physics2D::AllLayers) return true;
    if (layer < 0 || layer > 31) return false;
    return (static_cast<unsigned>(mask) >> layer) & 1u;
}

// Calls fn for every collider that can be found: live, active, enabled and in the mask.
template <class Fn>
void ForEachCollider(const World& world, int mask, Fn&& fn) {
    const ComponentList& colliders = world.Tracked<BoxCollider2D>();
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        Component* component = colliders[i];
        if (!component) continue;
        const GameObject& object = component->gameObject();
        if (object.IsDestroyPending() || !object.activeInHierarchy() || !InMask(object.layer, mask)) continue;
        if (!component->IsDestroyPending() && component->enabled())
            fn(*static_cast<BoxCollider2D*>(component));
    }
}

// Box coordinates (a, b) of `rel` = a * halfX + b * halfY, by least squares in the box's plane.
bool BoxCoordinates(Vec3 rel, Vec3 halfX, Vec3 halfY, float& a, float& b) {
    float xx = Vec3::Dot(halfX, halfX), xy = Vec3::Dot(halfX, halfY), yy = Vec3::Dot(halfY, halfY);
    float det = xx * yy - xy * xy;
    if (std::fabs(det) <= 1e-12f * (xx * yy + 1e-30f)) return false;
    float rx = Vec3::Dot(rel, halfX), ry = Vec3::Dot(rel, halfY);
    a = (rx * yy - ry * xy) / det;
    b = (ry * xx - rx * xy) / det;
    return true;
}

bool Inside(float a, float b) {
    return std::fabs(a) <= 1 + EdgeSlack && std::fabs(b) <= 1 + EdgeSlack;
}
} // namespace

GameObject* RaycastHit2D::gameObject() const {
    return collider ? &collider->gameObject() : nullptr;
}
Transform* RaycastHit2D::transform() const {
    return collider ? &collider->transform() : nullptr;
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
    return RaycastAll(Engine::Instance().world(), ray, maxDistance, layerMask);
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(const World& world, const Ray& ray, float maxDistance,
                                                int layerMask) {
    std::vector<RaycastHit2D> hits;
    ForEachCollider(world, layerMask, [&](BoxCollider2D& collider) {
        Vec3 center, halfX, halfY;
        collider.WorldBox(center, halfX, halfY);
        Vec3 normal = Vec3::Cross(halfX, halfY);
        float denom = Vec3::Dot(ray.direction, normal);
        // Seen edge-on (or a box of no area): the ray cannot cross it.
        if (std::fabs(denom) <= 1e-6f * normal.Length() * ray.direction.Length()) return;
        float t = Vec3::Dot(center - ray.origin, normal) / denom;
        if (t < 0 || t > maxDistance) return;
        Vec3 point = ray.GetPoint(t);
        float a, b;
        if (BoxCoordinates(point - center, halfX, halfY, a, b) && Inside(a, b))
            hits.push_back(RaycastHit2D{&collider, point, t});
    });
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit2D& x, const RaycastHit2D& y) { return x.distance < y.distance; });
    return hits;
}

RaycastHit2D Physics2D::Raycast(const Ray& ray, float maxDistance, int layerMask) {
    return Raycast(Engine::Instance().world(), ray, maxDistance, layerMask);
}

RaycastHit2D Physics2D::Raycast(const World& world, const Ray& ray, float maxDistance, int layerMask) {
    std::vector<RaycastHit2D> hits = RaycastAll(world, ray, maxDistance, layerMask);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

BoxCollider2D* Physics2D::OverlapPoint(Vec2 point, int layerMask) {
    return OverlapPoint(Engine::Instance().world(), point, layerMask);
}

BoxCollider2D* Physics2D::OverlapPoint(const World& world, Vec2 point, int layerMask) {
    BoxCollider2D* found = nullptr;
    ForEachCollider(world, layerMask, [&](BoxCollider2D& collider) {
        if (found) return;
        Vec3 center, halfX, halfY;
        collider.WorldBox(center, halfX, halfY);
        // Project onto the world XY plane: solve point - center = a * halfX.xy + b * halfY.xy.
        Vec2 rel = point - center.xy();
        float det = halfX.x * halfY.y - halfX.y * halfY.x;
        // Seen edge-on from the XY plane, the box covers no area there.
        if (std::fabs(det) <= 1e-5f * halfX.Length() * halfY.Length()) return;
        float a = (rel.x * halfY.y - rel.y * halfY.x) / det;
        float b = (halfX.x * rel.y - halfX.y * rel.x) / det;
        if (Inside(a, b)) found = &collider;
    });
    return found;
}

} // namespace engine
