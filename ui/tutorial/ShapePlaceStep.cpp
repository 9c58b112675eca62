#include "ui/tutorial/ShapePlaceStep.h"

#include "core/Board.h"
#include "core/BoardTile.h"
#include "core/Shape.h"
#include "core/ShapeTray.h"
#include "engine/scene/GameObject.h"
#include "ui/tutorial/TutorialArrow.h"

#include "engine/scene/Transform.h"

namespace tessara {

void ShapePlaceStep::Init() {
    Board* b = board.Get();
    if (b && b->IsInside(highlightTileCoords.x, highlightTileCoords.y))
        highlightTile = b->GetTileAt(highlightTileCoords.x, highlightTileCoords.y);
    BaseBoardPlaceStep::Init();
    if (b) b->OnShapePlaced.Add(*this, [this](Shape*) { OnPlaced(); });
    OnStartAnim.Add(*this, [this] {
        Shape* s = shape.Get();
        BoardTile* tile = highlightTile.Get();
        if (waiting_ && s && tile && !s->isPlaced) tile->HighlightShape(s);
    });
}

void ShapePlaceStep::StartStep() {
    ShapeTray* tray = shapeTray.Get();
    if (!tray || !board) return;
    // A tray put away by an earlier step offers its shape again for this one.
    tray->gameObject().SetActive(true);
    tray->UnblockInput();
    waiting_ = true;
    StartRoutine(DemonstrateOfferedShape());
}

engine::Routine ShapePlaceStep::DemonstrateOfferedShape() {
    // The first step starts before the tray has filled its row in the scene's start-up.
    co_await engine::WaitUntil([this] {
        const ShapeTray* tray = shapeTray.Get();
        return !tray || (tray->IsInit() && tray->ShapeCount() > 0);
    });
    ShapeTray* tray = shapeTray.Get();
    if (!tray || !waiting_) co_return;
    shape = tray->GetShapeAt(0);
    const Shape* s = shape.Get();
    StartDragAnim(s ? tray->transform().TransformPoint(s->initialPosition) : tray->transform().position());
}

void ShapePlaceStep::OnPlaced() {
    if (!waiting_) return;
    waiting_ = false;
    Trigger(TutorialArrow::Stop);
    StopDragAnim();
    ShowArrow(false);
    // The tray is put away as well as blocked: the session driver unblocks it after every booster
    // drag, and a shape nobody may use is only in the way.
    if (blockTrayAtEnd)
        if (ShapeTray* tray = shapeTray.Get()) {
            tray->BlockInput();
            tray->gameObject().SetActive(false);
        }
    EndStep();
}

} // namespace tessara
