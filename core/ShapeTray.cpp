// The tray's row of shapes: filling it, overriding what it offers, rebuilding it for a new style, and
// the scan that decides which shapes can still be played. The pointer handling is in ShapeTrayDrag.cpp.

#include "core/ShapeTray.h"

#include "core/BaseInput.h"
#include "core/Board.h"
#include "core/Shape.h"
#include "core/ShapeFactory.h"
#include "engine/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "progression/StyleManager.h"

#include <algorithm>
#include <string>

namespace tessara {

void ShapeTray::Init() {
    if (isInit_) return;
    if (!board || !factory) {
        engine::Log::Error("ShapeTray.Init needs a board and a shape factory; set both before Init");
        return;
    }
    StyleManager::OnStyleChanged().Add(*this, [this](const Style& style) { ChangeStyle(style); });
    // An input handed in before Init (a test, the bot) is kept; otherwise the game's pointer source.
    if (!input_) input_ = BaseInput::GetInput();
    boardRotation_ = board->transform().localEulerAngles();
    CreateShapes();
    ScanBoard();
    isInit_ = true;
}

void ShapeTray::SetInput(std::unique_ptr<BaseInput> input) {
    input_ = std::move(input);
}

float ShapeTray::SlotX(int slot) const {
    if (numberOfShapes < 2) return 0;
    const float x =
        trayLength / static_cast<float>(numberOfShapes - 1) * static_cast<float>(slot) - trayLength / 2;
    return mirrored_ ? -x : x;
}

void ShapeTray::SetMirrored(bool value) {
    if (value == mirrored_) return;
    mirrored_ = value;
    // The slots lie evenly about the tray's centre, so mirroring a slot's x gives the mirrored slot.
    for (const engine::Ref<engine::GameObject>& ref : backgrounds_)
        if (engine::GameObject* background = ref.Get()) {
            engine::Vec3 p = background->transform().localPosition();
            p.x = -p.x;
            background->transform().SetLocalPosition(p);
        }
    for (int i = 0; i < ShapeCount(); ++i) {
        Shape* shape = currentShapes_[static_cast<std::size_t>(i)].Get();
        if (!shape) continue;
        shape->initialPosition.x = -shape->initialPosition.x;
        if (i != currentMovingShape_) shape->transform().SetLocalPosition(shape->initialPosition);
    }
}

void ShapeTray::CreateShapes() {
    currentShapes_.clear();
    for (int i = 0; i < numberOfShapes; ++i) {
        const float x = SlotX(i);
        if (!isInit_) CreateBackground(i, x);
        if (overridenShapeAmount_ != 0 && i >= overridenShapeAmount_) continue;

        Shape* shape = factory ? factory->GetShape() : nullptr;
        if (!shape) continue;
        currentShapes_.emplace_back(shape);
        engine::GameObject& object = shape->gameObject();
        object.name += " - " + std::to_string(i + 1);
        engine::Transform& t = shape->transform();
        t.SetParent(&transform(), false);
        shape->initialPosition = {x, 0, 1};
        t.SetLocalEulerAngles(boardRotation_);
        t.SetLocalPosition(shape->initialPosition);
        t.SetLocalScale(engine::Vec3::One() * shapeScale);
    }
    overridenShapeAmount_ = 0;
}

void ShapeTray::CreateBackground(int slot, float x) {
    engine::GameObject* object =
        engine::GameObject::Create(BackgroundName + std::to_string(slot + 1), &transform());
    object->transform().SetLocalPosition({x, 0, 5});
    object->transform().SetLocalScale({trayEntryScale, trayEntryScale, 1});
    auto* sprite = object->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = trayEntrySprite;
    sprite->size = trayEntrySize;
    sprite->color = trayEntryColor;
    // The whole panel picks up its shape (the shape's own collider covers only its middle).
    object->AddComponent<engine::BoxCollider2D>()->size = trayEntrySize;
    backgrounds_.emplace_back(object);
}

void ShapeTray::OverrideNextShapes(const std::vector<ShapeDataPtr>& shapes) {
    if (factory) factory->OverrideShapeData(shapes);
}

void ShapeTray::OverrideCurrentShapes(const std::vector<ShapeDataPtr>& shapes, bool shouldReload) {
    OverrideNextShapes(shapes);
    overridenShapeAmount_ = static_cast<int>(shapes.size());
    if (!shouldReload) return;
    // The dragged or chosen shape is about to go: end its drag or choice so the preview and the other
    // trays are released.
    if (IsDraggingShape()) AbandonDrag();
    DeselectShape();
    for (const engine::Ref<Shape>& ref : currentShapes_)
        if (Shape* shape = ref.Get()) {
            shape->gameObject().SetActive(false);
            engine::GameObject::Destroy(&shape->gameObject());
        }
    CreateShapes();
}

Shape* ShapeTray::GetShapeAt(int index) const {
    if (index < 0 || index >= ShapeCount()) {
        engine::Log::Error("Index not found in currentShapes!");
        return nullptr;
    }
    return currentShapes_[static_cast<std::size_t>(index)].Get();
}

Shape* ShapeTray::DraggedShape() const {
    if (currentMovingShape_ < 0 || currentMovingShape_ >= ShapeCount()) return nullptr;
    return currentShapes_[static_cast<std::size_t>(currentMovingShape_)].Get();
}

std::vector<ShapeDataPtr> ShapeTray::GetCurrentShapesData() const {
    std::vector<ShapeDataPtr> data;
    for (const engine::Ref<Shape>& ref : currentShapes_)
        if (Shape* shape = ref.Get()) data.push_back(shape->ShapeData());
    return data;
}

void ShapeTray::ChangeStyle(const Style&) {
    // The same definitions come back as new shapes in the new colours; they are completed, so their
    // top blocks stay what they were.
    OverrideCurrentShapes(GetCurrentShapesData(), true);
}

bool ShapeTray::CanPlaceShape(Shape& shape) const {
    const Board& b = *board;
    for (int x = 0; x < b.Size; ++x)
        for (int y = 0; y < b.Size; ++y)
            if (b.CanPlaceRotatingShapeAt(shape, {x, y})) {
                shape.Activate();
                return true;
            }
    shape.Deactivate();
    return false;
}

void ShapeTray::ScanBoard() {
    if (!board) return;
    // During a quarter turn every placement test fails; scanning then would grey every shape and end
    // the game although the turn changes nothing about what fits. The scan runs when the turn is over.
    if (board->IsRotating()) {
        scanPending_ = true;
        return;
    }
    RunScan();
}

void ShapeTray::RunScan() {
    scanPending_ = false;
    bool anyFits = false;
    for (const engine::Ref<Shape>& ref : currentShapes_)
        if (Shape* shape = ref.Get())
            if (CanPlaceShape(*shape)) anyFits = true;
    if (!anyFits) OnNoMoreMoves.Invoke();
}

void ShapeTray::DestroyShape(Shape* shape) {
    std::erase_if(currentShapes_, [shape](const engine::Ref<Shape>& ref) { return ref.Get() == shape; });
    engine::GameObject::Destroy(&shape->gameObject());
    if (currentShapes_.empty()) CreateShapes();
    OnShapeTrayChanged.Invoke(shape);
    ScanBoard();
}

} // namespace tessara
