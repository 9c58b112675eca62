/*
 * Polls keys and pointer each frame and turns them into quarter turns of the board. One press may
 * start a swipe and a tap together; Update then advances both, and distance and time decide which
 * of them counts. Gestures go through RotateLeft and RotateRight, which also fade the hints, while
 * keys call the board directly.
 */
#include "core/BoardRotator.h"

#include "core/BaseInput.h"
#include "core/Board.h"
#include "core/ShapeTray.h"
#include "engine/Engine.h"
#include "engine/platform/Input.h"
#include "engine/scene/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace tessara {

BoardRotator::BoardRotator() : input_(BaseInput::GetInput()) {}

BoardRotator::~BoardRotator() = default;

// Takes ownership and replaces the previous source. With null, Update stops after the arrow keys
// and handles no gestures.
void BoardRotator::SetInput(std::unique_ptr<BaseInput> input) {
    input_ = std::move(input);
}

bool BoardRotator::IsInside(const engine::RectTransform* area, engine::Vec2 point) {
    if (!area) return false;
    const engine::UiRect r = area->ScreenRect();
    return point.x >= r.xMin() && point.x < r.xMax() && point.y >= r.yMin() && point.y < r.yMax();
}

void BoardRotator::RotateRight() {
    if (Board* b = board.Get()) b->Rotate(TurnDirection::Right);
    HelperColorChangeStep();
}

void BoardRotator::RotateLeft() {
    if (Board* b = board.Get()) b->Rotate(TurnDirection::Left);
    HelperColorChangeStep();
}

// Alpha may end below zero: with a step of 0.2, a hint at 0.3 goes to 0.1, then to -0.1, which
// sets the flag that makes later calls return at once.
void BoardRotator::HelperColorChangeStep() {
    if (isHelperHidden_) return;
    for (const engine::Ref<engine::Graphic>& ref : rotatorHelpers) {
        engine::Graphic* hint = ref.Get();
        if (!hint) continue;
        if (hint->color.a > 0) hint->color.a -= helperChangeStep;
        if (hint->color.a <= 0) isHelperHidden_ = true;
    }
}

void BoardRotator::Update() {
    // Keys turn the board directly and leave the hints as they are.
    if (Board* b = board.Get()) {
        const engine::Input& keys = engine::Engine::Instance().input();
        if (keys.GetKeyDown(engine::Key::Right))
            b->Rotate(TurnDirection::Right);
        else if (keys.GetKeyDown(engine::Key::Left))
            b->Rotate(TurnDirection::Left);
    }
    if (!input_) return;

    // A drag of a shape owns the pointer: whatever gesture was under way is dropped, so neither a
    // swipe nor a stale tap can turn the board once the shape is let go.
    if (ShapeTray* tray = shapeTray.Get(); tray && tray->IsDraggingShape()) {
        isSwiping_ = false;
        ResetTap();
        return;
    }

    const engine::Vec2 pointer = input_->GetPointerPosition();
    const engine::Vec2 screen = BaseInput::ScreenSize();
    // The press is recorded first, so its own frame already counts towards the tap time.
    if (input_->IsPressingDown()) BeginGestures(pointer);
    if (isTappingRight_ || isTappingLeft_) UpdateTap(pointer, screen);
    if (isSwiping_) UpdateSwipe(pointer, screen);
}

void BoardRotator::BeginGestures(engine::Vec2 pointer) {
    // A further press during a swipe keeps the first starting point, from which the distance is
    // measured.
    if (IsInside(screenSwipeArea.Get(), pointer) && !isSwiping_) {
        firstSwipePosition_ = pointer;
        isSwiping_ = true;
    }
    if (IsInside(tapRightArea.Get(), pointer)) {
        firstTapPosition_ = pointer;
        isTappingRight_ = true;
    } else if (IsInside(tapLeftArea.Get(), pointer)) {
        firstTapPosition_ = pointer;
        isTappingLeft_ = true;
    }
}

void BoardRotator::UpdateTap(engine::Vec2 pointer, engine::Vec2 screen) {
    tapTimer_ += engine::Time::deltaTime();
    if (!input_->IsPressingUp()) return;
    // On a screen 540 pixels wide, an offset of 30 allows 30 * 540 / 1080 = 15 pixels.
    const float allowedX = tapOffset * screen.x / ReferenceWidth;
    const float allowedY = tapOffset * screen.y / ReferenceHeight;
    const bool stayed = std::fabs(firstTapPosition_.x - pointer.x) <= allowedX &&
                        std::fabs(firstTapPosition_.y - pointer.y) <= allowedY;
    if (tapTimer_ < tapTimeLimit && stayed) {
        if (isTappingLeft_)
            RotateRight();
        else
            RotateLeft();
    }
    ResetTap();
}

// Fires while the pointer is still down. Release is tested first, so movement first seen in the
// release frame does not count. Clearing isSwiping_ before turning limits a press to one turn,
// however far the finger goes on.
void BoardRotator::UpdateSwipe(engine::Vec2 pointer, engine::Vec2 screen) {
    if (!input_->IsPressing()) {
        isSwiping_ = false;
        return;
    }
    const float distance = minSwipe * screen.x / ReferenceWidth;
    if (pointer.x > firstSwipePosition_.x + distance) {
        isSwiping_ = false;
        RotateLeft();
    } else if (pointer.x < firstSwipePosition_.x - distance) {
        isSwiping_ = false;
        RotateRight();
    }
}

// The timer is cleared only here, so a tap that ends by release or by a shape drag must come
// through, or the next one would start with old time.
void BoardRotator::ResetTap() {
    tapTimer_ = 0;
    isTappingRight_ = false;
    isTappingLeft_ = false;
    firstTapPosition_ = {};
}

} // namespace tessara
