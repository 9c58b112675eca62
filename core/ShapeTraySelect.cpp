// Playing a shape without dragging it: choosing it in the tray, previewing it over a board cell and
// dropping it there, for tap-to-place and the keyboard. The drop goes through the same cell event as a
// drag's, so the board's check, the scoring, the undo snapshot and the refill are the same.

#include "core/ShapeTray.h"

#include "core/BaseInput.h"
#include "core/Board.h"
#include "core/BoardTile.h"
#include "core/Shape.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tessara {

int ShapeTray::ShapeIndexInSlotFromLeft(int position) const {
    if (position < 0 || position >= numberOfShapes) return -1;
    // The slots' x from the left; the tray is not turned, so its local x grows to the right on screen.
    std::vector<float> slots;
    for (int slot = 0; slot < numberOfShapes; ++slot)
        slots.push_back(SlotX(slot));
    std::sort(slots.begin(), slots.end());
    const float x = slots[static_cast<std::size_t>(position)];
    for (std::size_t i = 0; i < currentShapes_.size(); ++i)
        if (const Shape* shape = currentShapes_[i].Get();
            shape && std::fabs(shape->initialPosition.x - x) < 1e-3f)
            return static_cast<int>(i);
    return -1;
}

int ShapeTray::SelectedShapeIndex() const {
    const Shape* selected = selectedShape_.Get();
    if (!selected) return -1;
    for (std::size_t i = 0; i < currentShapes_.size(); ++i)
        if (currentShapes_[i].Get() == selected) return static_cast<int>(i);
    return -1;
}

bool ShapeTray::SelectShape(int index) {
    if (inputBlocked_ || IsDraggingShape()) return false;
    Shape* shape =
        index >= 0 && index < ShapeCount() ? currentShapes_[static_cast<std::size_t>(index)].Get() : nullptr;
    const bool again = shape && shape == selectedShape_.Get();
    DeselectShape();
    if (!shape || again) return false;
    selectedShape_ = shape;
    ShowSelected(shape, true);
    return true;
}

void ShapeTray::DeselectShape() {
    Shape* shape = selectedShape_.Get();
    selectedShape_.Reset();
    if (!shape) return;
    ShowSelected(shape, false);
    if (board && board->HighlightedShape() == shape) board->ResetHighlightedTiles();
}

void ShapeTray::ShowSelected(Shape* shape, bool selected) {
    shape->transform().SetLocalScale(engine::Vec3::One() * (shapeScale * (selected ? selectedScale : 1.0f)));
}

bool ShapeTray::PreviewSelectedAt(GridCoord cell) {
    Shape* shape = selectedShape_.Get();
    if (!shape || !board || !board->IsInside(cell.x, cell.y)) return false;
    BoardTile* tile = board->GetTileAt(cell.x, cell.y);
    if (!tile) return false;
    tile->HighlightShape(shape);
    return board->HighlightedTile() == tile;
}

std::optional<GridCoord> ShapeTray::PreviewedCell() const {
    Shape* shape = selectedShape_.Get();
    if (!shape || !board || board->HighlightedShape() != shape) return std::nullopt;
    const BoardTile* tile = board->HighlightedTile();
    if (!tile) return std::nullopt;
    return GridCoord{tile->xPos, tile->yPos};
}

bool ShapeTray::PlaceSelectedAt(GridCoord cell) {
    Shape* shape = selectedShape_.Get();
    if (!shape || inputBlocked_ || !board || !board->IsInside(cell.x, cell.y)) return false;
    BoardTile* tile = board->GetTileAt(cell.x, cell.y);
    if (!tile) return false;
    tile->PlaceShape(shape);
    if (!shape->isPlaced) return false;
    selectedShape_.Reset();
    board->ResetHighlightedTiles();
    DestroyShape(shape);
    return true;
}

std::optional<GridCoord> ShapeTray::CellAtScreenPoint(engine::Vec2 screen) const {
    engine::Camera* cam = ActiveCamera();
    if (!cam) return std::nullopt;
    engine::Ray ray = cam->ScreenPointToRay({screen.x, screen.y, 0});
    engine::RaycastHit2D hit = engine::Physics2D::Raycast(ray, engine::Physics2D::Infinity, 1 << CellLayer);
    const BoardTile* tile = hit ? hit.gameObject()->GetComponent<BoardTile>() : nullptr;
    if (!tile) return std::nullopt;
    return GridCoord{tile->xPos, tile->yPos};
}

void ShapeTray::UpdateTaps() {
    const engine::Vec2 pointer = input_->GetPointerPosition();
    if (input_->IsPressingDown()) {
        // A press on a button or another UI element is no tap on the game.
        engine::EventSystem* events = engine::EventSystem::Current();
        tapPressed_ = !(events && events->IsPointerOverUI());
        tapStart_ = pointer;
        return;
    }
    if (!tapPressed_) return;
    const float slop = tapSlop * BaseInput::ScreenSize().x / 1080.0f;
    const bool moved = (pointer - tapStart_).Length() > slop;
    if (input_->IsPressing()) {
        if (!moved) return;
        // A press that moves away from a shape drags it, as without taps; elsewhere it is a swipe.
        tapPressed_ = false;
        int index = -1;
        if (Shape* shape = ShapeAtScreenPoint(tapStart_, &index)) {
            BeginDrag(*shape, index);
            Drag(*shape);
        }
        return;
    }
    tapPressed_ = false;
    if (!moved) HandleTap(tapStart_);
}

void ShapeTray::HandleTap(engine::Vec2 screen) {
    int index = -1;
    if (ShapeAtScreenPoint(screen, &index)) {
        SelectShape(index);
        return;
    }
    if (!selectedShape_) return;
    // A tap beside the board keeps the choice and its preview.
    const std::optional<GridCoord> cell = CellAtScreenPoint(screen);
    if (!cell) return;
    if (PreviewedCell() == cell)
        PlaceSelectedAt(*cell);
    else
        PreviewSelectedAt(*cell);
}

} // namespace tessara
