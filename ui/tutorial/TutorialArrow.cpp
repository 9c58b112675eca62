#include "ui/tutorial/TutorialArrow.h"

#include "core/ReducedMotion.h"

#include "engine/anim/Tween.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Animator.h"

namespace tessara {

namespace {

using engine::Color;
using engine::MeshTriangle;
using engine::Vec3;

// Above the board, the trays and the booster models.
constexpr int ArrowSortingOrder = 5;
constexpr Color Fill{1.0f, 0.82f, 0.25f, 1};
constexpr Color Rim{0.35f, 0.18f, 0.05f, 1};

// The arrow in the XY plane, tip at the origin pointing down (-y), `length` long; the rim is the
// same outline a little larger and just behind it.
void AddArrowTriangles(engine::MeshRenderer& mesh, float length, float grow, float z, Color color) {
    const float head = length * 0.45f;
    const float halfHead = length * 0.32f + grow;
    const float halfShaft = length * 0.12f + grow;
    const float tipY = -grow * 1.6f;
    const float top = length + grow;
    auto tri = [&](Vec3 a, Vec3 b, Vec3 c) { mesh.triangles.push_back(MeshTriangle{a, b, c, color}); };
    tri({0, tipY, z}, {-halfHead, head, z}, {halfHead, head, z});
    tri({-halfShaft, head - 0.01f, z}, {halfShaft, head - 0.01f, z}, {halfShaft, top, z});
    tri({-halfShaft, head - 0.01f, z}, {halfShaft, top, z}, {-halfShaft, top, z});
}

} // namespace

TutorialArrow* TutorialArrow::Create(engine::Transform& parent, float length) {
    engine::GameObject* object = engine::GameObject::Create("TutorialArrow", &parent);
    engine::GameObject* meshObject = engine::GameObject::Create("ArrowMesh", &object->transform());
    auto* mesh = meshObject->AddComponent<engine::MeshRenderer>();
    mesh->sortingOrder = ArrowSortingOrder;
    AddArrowTriangles(*mesh, length, 0.12f, 0.02f, Rim);
    AddArrowTriangles(*mesh, length, 0, 0, Fill);
    auto* arrow = object->AddComponent<TutorialArrow>();
    arrow->mesh_ = &meshObject->transform();
    return arrow;
}

void TutorialArrow::PointSideways(bool left) {
    // The mesh turns, not this object: the sweep then still runs along the screen's x axis.
    if (mesh_) mesh_->SetLocalEulerAngles({0, 0, left ? -90.0f : 90.0f});
}

void TutorialArrow::Awake() {
    animator_ = gameObject().AddComponent<engine::Animator>();
    animator_->OnTrigger(PlayPoint, [this] { StartPoint(); });
    animator_->OnTrigger(Stop, [this] {
        state_ = Stop;
        StopMotion();
    });
    animator_->OnTrigger(PlaySwipeLeft, [this] { StartSwipe(-1); });
    animator_->OnTrigger(PlaySwipeRight, [this] { StartSwipe(1); });
}

void TutorialArrow::StopMotion() {
    motion_.Kill();
    if (mesh_) mesh_->SetLocalPosition({0, 0, 0});
}

void TutorialArrow::StartPoint() {
    state_ = PlayPoint;
    StopMotion();
    if (!mesh_) return;
    // Reduced motion: the arrow points without bobbing.
    if (ReducedMotion::On()) return;
    motion_ = engine::Tweens::LocalMoveY(*mesh_, pointDistance, pointPeriod)
                  .SetEase(engine::Ease::InOutSine)
                  .SetLoops(-1, engine::LoopType::Yoyo);
}

void TutorialArrow::StartSwipe(float direction) {
    state_ = direction < 0 ? PlaySwipeLeft : PlaySwipeRight;
    StopMotion();
    if (!mesh_) return;
    // The sweep starts on the side the finger starts from and runs across, again and again.
    mesh_->SetLocalPosition({-direction * swipeDistance / 2, 0, 0});
    if (ReducedMotion::On()) return;
    motion_ = engine::Tweens::LocalMoveX(*mesh_, direction * swipeDistance / 2, swipeDuration)
                  .SetEase(engine::Ease::InOutSine)
                  .SetLoops(-1, engine::LoopType::Restart);
}

} // namespace tessara
