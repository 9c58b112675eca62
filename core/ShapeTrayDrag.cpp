// The tray's pointer handling: picking a shape up through the camera ray, dragging it above the
// finger while the board previews the drop, dropping or sending it back, and the developer keys. Also
// the screen positions the autoplay bot aims at.

#include "core/ShapeTray.h"

#include "core/BaseInput.h"
#include "core/Board.h"
#include "core/BoardTile.h"
#include "core/ReducedMotion.h"
#include "core/Shape.h"
#include "core/model/TurnDirection.h"
#include "engine/Engine.h"
#include "engine/anim/Tween.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

namespace tessara {

void ShapeTray::Update() {
    if (!isInit_ || !input_) return;
    if (scanPending_ && board && !board->IsRotating()) RunScan();
    if (inputBlocked_) return;

    // A dragged shape that went away by other means (a scene change, a tutorial) ends its drag.
    if (IsDraggingShape() && !DraggedShape()) AbandonDrag();

    if (tapToPlace && !IsDraggingShape()) {
        UpdateTaps();
        return;
    }
    if (!input_->IsPressing()) {
        if (IsDraggingShape()) Release();
        return;
    }
    if (!IsDraggingShape()) {
        // A finger that slides onto a shape picks it up as well; no fresh press is needed.
        TryPickUp();
        return;
    }
    Drag(*DraggedShape());
}

engine::Camera* ShapeTray::ActiveCamera() const {
    if (engine::Camera* configured = camera.Get()) return configured;
    return engine::Camera::main();
}

BoardTile* ShapeTray::TileUnderOrigin(const Shape& shape) const {
    engine::Ray ray{shape.OriginPosition(), engine::Vec3::Forward()};
    engine::RaycastHit2D hit = engine::Physics2D::Raycast(ray, engine::Physics2D::Infinity, 1 << CellLayer);
    return hit ? hit.gameObject()->GetComponent<BoardTile>() : nullptr;
}

Shape* ShapeTray::ShapeAtScreenPoint(engine::Vec2 screen, int* index) const {
    engine::Camera* cam = ActiveCamera();
    if (!cam) return nullptr;
    engine::Ray ray = cam->ScreenPointToRay({screen.x, screen.y, 0});
    engine::RaycastHit2D hit =
        engine::Physics2D::Raycast(ray, engine::Physics2D::Infinity, ~(1 << IgnoredLayer));
    if (!hit) return nullptr;
    // A press anywhere on a slot's panel picks up the shape resting in that slot.
    Shape* shape = hit.gameObject()->GetComponent<Shape>();
    if (!shape) shape = ShapeOnBackground(hit.gameObject());
    if (!shape) return nullptr;
    auto found = std::find_if(currentShapes_.begin(), currentShapes_.end(),
                              [shape](const engine::Ref<Shape>& ref) { return ref.Get() == shape; });
    if (found == currentShapes_.end()) return nullptr;
    if (index) *index = static_cast<int>(found - currentShapes_.begin());
    return shape;
}

void ShapeTray::TryPickUp() {
    // A press on a button or another UI element is not a drag.
    if (engine::EventSystem* events = engine::EventSystem::Current(); events && events->IsPointerOverUI())
        return;
    int index = -1;
    if (Shape* shape = ShapeAtScreenPoint(input_->GetPointerPosition(), &index)) BeginDrag(*shape, index);
}

void ShapeTray::BeginDrag(Shape& shape, int index) {
    // A drag takes over from a tap or keyboard choice.
    DeselectShape();
    // A shape still sliding back into its slot stops there and follows the finger instead.
    engine::Tweens::Kill(&shape.transform());
    currentMovingShape_ = index;
    dragArrived_ = false;
    dragTarget_.reset();
    shape.StartDragging();
    OnShapeStartDragging.Invoke();
}

std::optional<engine::Vec3> ShapeTray::PointerTarget() const {
    engine::Camera* cam = ActiveCamera();
    if (!cam) return std::nullopt;
    const engine::Vec2 pointer = input_->GetPointerPosition();
    return cam->ScreenToWorldPoint({pointer.x, pointer.y, DragDepth}) +
           engine::Vec3::Up() * shapeDraggingUpOffset;
}

Shape* ShapeTray::ShapeOnBackground(const engine::GameObject* hit) const {
    for (const engine::Ref<engine::GameObject>& background : backgrounds_) {
        if (background.Get() != hit) continue;
        const float x = hit->transform().localPosition().x;
        for (const engine::Ref<Shape>& ref : currentShapes_)
            if (Shape* shape = ref.Get(); shape && std::fabs(shape->initialPosition.x - x) < 1e-3f)
                return shape;
    }
    return nullptr;
}

void ShapeTray::Drag(Shape& shape) {
    if (std::optional<engine::Vec3> pointerTarget = PointerTarget()) {
        const engine::Vec3 target = *pointerTarget;
        dragTarget_ = target;
        engine::Transform& t = shape.transform();
        const engine::Vec3 toTarget = target - t.position();
        const float distance = toTarget.Length();
        const float step = shapeDragSpeed * engine::Time::deltaTime();
        dragArrived_ = distance <= step;
        t.SetPosition(dragArrived_ ? target : t.position() + toTarget * (step / distance));
    }

    if (BoardTile* tile = TileUnderOrigin(shape))
        tile->HighlightShape(&shape);
    else
        board->ResetHighlightedTiles();

    if (!developerKeys) return;
    const engine::Input& keys = engine::Engine::Instance().input();
    if (keys.GetKeyDown(engine::KeyFromChar('a'))) {
        shape.Rotate(TurnDirection::Left);
    } else if (keys.GetKeyDown(engine::KeyFromChar('s'))) {
        shape.Rotate(TurnDirection::Right);
    } else if (keys.GetKeyDown(engine::KeyFromChar('w'))) {
        // Thrown away unplaced: the preview and the booster tray are released as after a drop.
        AbandonDrag();
        DestroyShape(&shape);
    }
}

void ShapeTray::Release() {
    Shape* shape = DraggedShape();
    // The shape trails the pointer at shapeDragSpeed, so after a quick flick it is still far behind:
    // the drop is judged where it is heading. The pointer's own position counts only in the frame the
    // button went up (a finger is gone by then; its last target was kept while it moved).
    std::optional<engine::Vec3> heading = input_->IsPressingUp() ? PointerTarget() : dragTarget_;
    if (heading) shape->transform().SetPosition(*heading);
    dragTarget_.reset();
    if (BoardTile* tile = TileUnderOrigin(*shape)) tile->PlaceShape(shape);
    board->ResetHighlightedTiles();
    shape->EndDragging();
    currentMovingShape_ = -1;
    OnShapeStopDragging.Invoke();
    if (shape->isPlaced)
        DestroyShape(shape);
    else
        engine::Tweens::LocalMove(shape->transform(), shape->initialPosition,
                                  ReducedMotion::MoveTime(shapeSnapbackDuration));
}

void ShapeTray::AbandonDrag() {
    currentMovingShape_ = -1;
    if (board) board->ResetHighlightedTiles();
    OnShapeStopDragging.Invoke();
}

std::optional<engine::Vec2> ShapeTray::ShapeScreenPosition(int index) const {
    if (index < 0 || index >= ShapeCount()) return std::nullopt;
    Shape* shape = currentShapes_[static_cast<std::size_t>(index)].Get();
    engine::Camera* cam = ActiveCamera();
    if (!shape || !cam) return std::nullopt;
    return cam->WorldToScreenPoint(shape->transform().position()).xy();
}

std::optional<engine::Vec2> ShapeTray::PointerPositionForCell(int index, GridCoord cell) const {
    if (index < 0 || index >= ShapeCount() || !board || !board->IsInside(cell.x, cell.y)) return std::nullopt;
    Shape* shape = currentShapes_[static_cast<std::size_t>(index)].Get();
    BoardTile* tile = board->GetTileAt(cell.x, cell.y);
    engine::Camera* cam = ActiveCamera();
    if (!shape || !tile || !cam) return std::nullopt;

    // From the shape's pivot to its origin cell as it will be while dragged (local scale 1).
    const engine::Transform& t = shape->transform();
    const float scale = t.localScale().x;
    if (scale == 0) return std::nullopt;
    const engine::Vec3 originOffset = (shape->OriginPosition() - t.position()) * (1 / scale);
    // The pointer's world point puts the pivot there minus the float above the finger; a camera
    // looking along +z maps it to the same screen point at any depth.
    const engine::Vec3 pointerWorld =
        tile->transform().position() - originOffset - engine::Vec3::Up() * shapeDraggingUpOffset;
    return cam->WorldToScreenPoint(pointerWorld).xy();
}

} // namespace tessara
