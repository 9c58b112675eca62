#pragma once
// The row of offered shapes under the board. The player picks a shape up with the pointer, drags it
// so that it floats above the finger, and the board previews and finally places it under the shape's
// origin cell; a shape that cannot be placed slides back to its slot. The row is refilled only once it
// is empty, and after every change the tray checks whether any offered shape still fits somewhere in
// some quarter turn; when none does it raises OnNoMoreMoves for the session driver.
//
// Scene layout: a dragged shape follows the point DragDepth in front of the camera, so a tray placed
// about that far from the camera (and the board farther away) lets a drag move across the screen
// instead of towards the viewer, and keeps the drop ray (cast away from the viewer) in front of every
// board cell.

#include "core/BaseInput.h"
#include "core/CollisionLayers.h"
#include "core/data/ShapeData.h"
#include "core/model/GridCoord.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine {
class Camera;
class GameObject;
class Texture;
} // namespace engine

namespace tessara {

class Board;
class BoardTile;
class Shape;
class ShapeFactory;
class Style;

class ShapeTray : public engine::Component {
public:
    // Collision layer of the board cells (the drop and preview rays look only for it).
    static constexpr int CellLayer = BoardCellLayer;
    // Collision layer the pick-up ray ignores.
    static constexpr int IgnoredLayer = PickUpIgnoredLayer;
    // Depth in front of the camera, in world units, of the point under the pointer a dragged shape follows.
    static constexpr float DragDepth = 8;
    // Name prefix of the slot backgrounds; slot i (from 0) is "ShapeBackground" + (i + 1).
    static constexpr const char* BackgroundName = "ShapeBackground";

    // Configured references. Without a camera the scene's main camera is used.
    engine::Ref<Board> board;
    engine::Ref<ShapeFactory> factory;
    engine::Ref<engine::Camera> camera;

    // Uniform scale of a shape resting in the tray (a dragged shape is shown at full size).
    float shapeScale = 0.5f;
    // Slots in the tray.
    int numberOfShapes = 3;
    // Highest speed of a dragged shape, in world units per second.
    float shapeDragSpeed = 10;
    // Distance between the first and the last slot centres, in tray units.
    float trayLength = 30;
    // How far above the pointer (world y) a dragged shape floats, so the finger never hides it.
    float shapeDraggingUpOffset = 3;
    // Time to slide back into the slot, in seconds.
    float shapeSnapbackDuration = 0.1f;
    // Slot background picture (plain colour when absent), its size in its own units, its tint and scale.
    std::shared_ptr<engine::Texture> trayEntrySprite;
    engine::Vec2 trayEntrySize{4, 4};
    engine::Color trayEntryColor{1, 1, 1, 0.15f};
    float trayEntryScale = 1.5f;
    // Developer keys while dragging: A and S turn the shape, W discards it. Off for players; the scene
    // turns them on in developer mode.
    bool developerKeys = false;
    // Tap-to-place: a tap on a shape selects it (a second tap puts it back), a tap on a board cell
    // previews the selected shape with its origin cell there, and a second tap on the previewed cell
    // places it. Dragging still works: a press on a shape that moves away drags it.
    bool tapToPlace = false;
    // How far (screen pixels) a press may wander and still count as a tap.
    float tapSlop = 24;
    // Scale of a selected shape relative to shapeScale, so the chosen one stands out in the tray.
    float selectedScale = 1.3f;

    engine::Event<> OnShapeStartDragging;
    engine::Event<> OnShapeStopDragging;
    engine::Event<> OnNoMoreMoves;
    // A placed or discarded shape left the tray (raised after any refill, before the scan).
    engine::Event<Shape*> OnShapeTrayChanged;

    // Once, after the board: follows style changes, takes the pointer source and the board's angles,
    // fills the row and scans the board.
    void Init();
    bool IsInit() const { return isInit_; }

    // Re-evaluates every offered shape: a shape that fits somewhere in some quarter turn is shown
    // active, the others greyed; OnNoMoreMoves is raised when none fits. While the board is turning no
    // placement test can succeed, so the scan then waits until the turn has ended.
    void ScanBoard();
    bool IsScanPending() const { return scanPending_; }

    // Freezes the drag handling in whatever state it is (a drag released meanwhile ends after unblocking).
    void BlockInput() { inputBlocked_ = true; }
    void UnblockInput() { inputBlocked_ = false; }
    bool IsInputBlocked() const { return inputBlocked_; }
    bool IsDraggingShape() const { return currentMovingShape_ != -1; }

    // Queues definitions for the next offers.
    void OverrideNextShapes(const std::vector<ShapeDataPtr>& shapes);
    // Queues the definitions and makes the next refill offer exactly that many; with shouldReload the
    // current shapes are replaced by them at once.
    void OverrideCurrentShapes(const std::vector<ShapeDataPtr>& shapes, bool shouldReload);
    void OverrideShapeNumber(int shapeNumber) { numberOfShapes = shapeNumber; }

    // The offered shape at `index` (slot order; a placed shape leaves the list so indices shift), or
    // none with the log "Index not found in currentShapes!".
    Shape* GetShapeAt(int index) const;
    int ShapeCount() const { return static_cast<int>(currentShapes_.size()); }
    // The definitions of the offered shapes in slot order.
    std::vector<ShapeDataPtr> GetCurrentShapesData() const;

    // Index of the dragged shape, -1 for none; the dragged shape itself or none.
    int CurrentMovingShape() const { return currentMovingShape_; }
    Shape* DraggedShape() const;
    // Shapes the next refill creates when not 0.
    int OverridenShapeAmount() const { return overridenShapeAmount_; }
    // The board's local rotation angles taken by Init; every new shape gets them.
    engine::Vec3 BoardRotation() const { return boardRotation_; }
    // Local x of slot `slot` (from 0) for the current number of slots; mirrored, the first slot is on
    // the right.
    float SlotX(int slot) const;
    // Mirrors the row left to right (the left-handed layout): the slot panels, their pick-up areas and
    // the resting shapes move to their mirrored places at once; a dragged shape returns to its new one.
    void SetMirrored(bool value);
    bool IsMirrored() const { return mirrored_; }

    // Choosing a shape and a cell without dragging (taps and the keyboard); ShapeTraySelect.cpp.
    // The index of the shape resting in the `position`-th slot from the left on screen (from 0), -1 when
    // that slot is empty; mirrored, the slots count from the left all the same.
    int ShapeIndexInSlotFromLeft(int position) const;
    // The selected shape's index, -1 for none.
    int SelectedShapeIndex() const;
    Shape* SelectedShape() const { return selectedShape_.Get(); }
    // Selects the shape at `index`; selecting the selected shape again, or an index out of range,
    // deselects. False while a shape is dragged or the input is blocked.
    bool SelectShape(int index);
    void DeselectShape();
    // Shows the selected shape's preview (highlight and line preview) with its origin cell over `cell`.
    bool PreviewSelectedAt(GridCoord cell);
    // The cell the selected shape is previewed on, none when nothing is previewed.
    std::optional<GridCoord> PreviewedCell() const;
    // Drops the selected shape with its origin cell on `cell` exactly as a drag's drop there would.
    // False (and the shape stays selected) when it does not fit.
    bool PlaceSelectedAt(GridCoord cell);
    // The board cell under a screen point (pixels, origin bottom-left), if any.
    std::optional<GridCoord> CellAtScreenPoint(engine::Vec2 screen) const;

    // The pointer source (set by Init; a test or the bot may replace it).
    void SetInput(std::unique_ptr<BaseInput> input);
    BaseInput* Input() const { return input_.get(); }

    // For the autoplay bot, which plays through the real pointer path. The screen point (pixels,
    // origin bottom-left) where pressing picks up the shape at `index`.
    std::optional<engine::Vec2> ShapeScreenPosition(int index) const;
    // The screen point the pointer must rest on so that the shape at `index`, once dragged and caught
    // up with the pointer, has its origin cell over board cell `cell`.
    std::optional<engine::Vec2> PointerPositionForCell(int index, GridCoord cell) const;
    // Whether the dragged shape has caught up with the pointer (false when nothing is dragged).
    bool HasDraggedShapeArrived() const { return IsDraggingShape() && dragArrived_; }

protected:
    void Update() override;

private:
    void CreateShapes();
    void CreateBackground(int slot, float x);
    bool CanPlaceShape(Shape& shape) const;
    void RunScan();
    void DestroyShape(Shape* shape);
    void ChangeStyle(const Style& style);
    // Finishes a drag: drops the shape over the cell under its origin cell, or sends it back.
    void Release();
    void TryPickUp();
    // Starts dragging the offered shape at `index`.
    void BeginDrag(Shape& shape, int index);
    // The offered shape under a screen point (on the shape or its slot's panel), or none.
    Shape* ShapeAtScreenPoint(engine::Vec2 screen, int* index) const;
    // Tap-to-place's pointer handling while nothing is dragged.
    void UpdateTaps();
    void HandleTap(engine::Vec2 screen);
    void ShowSelected(Shape* shape, bool selected);
    void Drag(Shape& shape);
    // Ends a drag whose shape is being thrown away without a drop.
    void AbandonDrag();
    // Where a dragged shape is heading: the world point under the pointer, raised above the finger.
    std::optional<engine::Vec3> PointerTarget() const;
    // The shape resting in the slot whose background is `hit`, or none.
    Shape* ShapeOnBackground(const engine::GameObject* hit) const;
    // The board cell under the shape's origin cell, or none.
    BoardTile* TileUnderOrigin(const Shape& shape) const;
    engine::Camera* ActiveCamera() const;

    std::vector<engine::Ref<Shape>> currentShapes_;
    std::vector<engine::Ref<engine::GameObject>> backgrounds_;
    std::unique_ptr<BaseInput> input_;
    int currentMovingShape_ = -1;
    bool inputBlocked_ = false;
    bool isInit_ = false;
    bool scanPending_ = false;
    bool dragArrived_ = false;
    // The dragged shape's last target (kept for a release that comes without a pointer position).
    std::optional<engine::Vec3> dragTarget_;
    engine::Vec3 boardRotation_{};
    int overridenShapeAmount_ = 0;
    bool mirrored_ = false;
    engine::Ref<Shape> selectedShape_;
    // A press in tap-to-place mode: where it went down, and the shape under it (dragged if it moves).
    bool tapPressed_ = false;
    engine::Vec2 tapStart_{};
};

} // namespace tessara
