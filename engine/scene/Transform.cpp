/*
 * Maintains the transform tree and derives world placement from local values. The world matrix is
 * cached: changes mark a subtree stale through Invalidate, and the next read recomputes it through
 * Refresh. World position, rotation and scale are instead computed through the parent chain at
 * each call. Re-parenting also updates the owner's activity state.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/GameObject.h"

#include <algorithm>

namespace engine {

void Transform::Invalidate() {
    // Stopping here relies on a rule: below a stale transform everything is stale, because
    // refreshing a child refreshes its parents first.
    if (worldStale_) return;
    worldStale_ = true;
    for (Transform* child : children_)
        child->Invalidate();
}

void Transform::Refresh() const {
    Mat4 local = Mat4::TRS(localPosition_, localRotation_, localScale_);
    world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    worldStale_ = false;
    // Counts recomputations, not changes: three moves between two reads raise it by one. A reader
    // can compare versions to learn whether the matrix was rebuilt.
    ++worldVersion_;
}

Mat4 Transform::localToWorldMatrix() const {
    if (worldStale_) Refresh();
    return world_;
}

std::uint64_t Transform::worldVersion() const {
    if (worldStale_) Refresh();
    return worldVersion_;
}

Vec3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vec3 p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    Invalidate();
}

Quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quat q) {
    // World rotation is parent * local, so the local one is the parent's inverse * q. Normalizing
    // keeps rounding errors from building up.
    localRotation_ = (parent_ ? parent_->rotation().Inverse() * q : q).Normalized();
    Invalidate();
}

Vec3 Transform::lossyScale() const {
    return parent_ ? Vec3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

// Leaves the object as a root with its activity flags recomputed, but delivers no hooks; SetParent
// does that once the new parent is in place.
void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
    Invalidate();
    owner_->RefreshActiveCache();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent == this || (newParent && newParent->IsChildOf(this))) return; // would make a cycle
    // World values must be taken before detaching, while the old parent still contributes to them.
    Vec3 worldPos = position();
    Quat worldRot = rotation();
    Vec3 worldScale = lossyScale();
    bool wasActive = owner_->activeInHierarchy();
    DetachFromParent();
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    Invalidate();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::One();
        // World scale 6 under a parent scale of 2 gives local 3; under a parent scale of 0 the 6
        // is kept, avoiding a division by zero.
        auto safeDiv = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : a; };
        localScale_ = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)};
        Invalidate();
    }
    owner_->HierarchyActiveChanged(wasActive);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetAsLastSibling() {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    s.push_back(this);
}

void Transform::SetAsFirstSibling() {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    s.insert(s.begin(), this);
}

Transform* Transform::Find(const std::string& childName) const {
    // Looks at direct children only; the first in sibling order wins when names repeat.
    for (Transform* c : children_)
        if (c->gameObject().name == childName) return c;
    return nullptr;
}

bool Transform::IsChildOf(const Transform* other) const {
    // The walk starts at this transform, so it counts as a child of itself, which SetParent's
    // cycle check can rely on.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return t;
}

} // namespace engine
