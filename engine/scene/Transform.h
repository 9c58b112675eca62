#pragma once
// Position, rotation and scale of a game object relative to its parent, and the hierarchy.
// The local-to-world matrix is kept from the last time it was asked for until this transform or one
// above it changes (a change marks the subtree below as stale), so unchanged objects cost nothing.

#include "engine/math/Math.h"

#include <cstdint>
#include <vector>

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    // Local placement (relative to the parent).
    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) {
        localPosition_ = p;
        Invalidate();
    }
    Quat localRotation() const { return localRotation_; }
    void SetLocalRotation(Quat q) {
        localRotation_ = q.Normalized();
        Invalidate();
    }
    Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 deg) {
        localRotation_ = Quat::Euler(deg);
        Invalidate();
    }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) {
        localScale_ = s;
        Invalidate();
    }

    // World placement.
    Vec3 position() const;
    void SetPosition(Vec3 p);
    Quat rotation() const;
    void SetRotation(Quat q);
    Vec3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 deg) { SetRotation(Quat::Euler(deg)); }
    // Product of the scales along the chain (exact for unrotated or uniformly scaled chains).
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation() * Vec3::Forward(); }
    Vec3 up() const { return rotation() * Vec3::Up(); }
    Vec3 right() const { return rotation() * Vec3::Right(); }

    Mat4 localToWorldMatrix() const;
    // Changes whenever the local-to-world matrix does: a cache of something derived from it is
    // current while the number it was made with is.
    std::uint64_t worldVersion() const;
    Mat4 worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }
    Vec3 TransformPoint(Vec3 p) const { return localToWorldMatrix().MultiplyPoint(p); }
    Vec3 InverseTransformPoint(Vec3 p) const { return worldToLocalMatrix().MultiplyPoint(p); }
    Vec3 TransformDirection(Vec3 d) const { return rotation() * d; }

    void Translate(Vec3 delta) { SetPosition(position() + delta); }
    // Adds a rotation in local space (like rotating about the object's own axes).
    void Rotate(Vec3 eulerDeg) { SetLocalRotation(localRotation_ * Quat::Euler(eulerDeg)); }

    // Hierarchy. With worldPositionStays the world placement is kept, otherwise the local one.
    Transform* parent() const { return parent_; }
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_.at(static_cast<size_t>(index)); }
    int GetSiblingIndex() const;
    void SetAsLastSibling();
    void SetAsFirstSibling();
    Transform* Find(const std::string& childName) const;
    bool IsChildOf(const Transform* other) const;
    Transform* root();

private:
    friend class GameObject;
    friend class World;
    void DetachFromParent();
    // Marks the world matrix of this transform and all below it as stale. A stale transform's
    // children are always stale too, so the walk stops at the first one that already is.
    void Invalidate();
    void Refresh() const;

    GameObject* owner_;           // the object this transform is part of (a member of it)
    Transform* parent_ = nullptr; // children are destroyed before their parent, so it never dangles
    std::vector<Transform*> children_;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
    mutable Mat4 world_;
    mutable std::uint64_t worldVersion_ = 0;
    mutable bool worldStale_ = true;
};

} // namespace engine
