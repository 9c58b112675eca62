// The booster bar from the keyboard: a key press stands for a press on a booster, and a held model is
// put over the cursor's cell exactly where a drag that has arrived there would hold it, so the drop
// is the pointer's own.

#include "core/BoosterTray.h"

#include "core/BaseBooster.h"
#include "core/BoardTile.h"
#include "engine/anim/Tween.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace tessara {

bool BoosterTray::PressBoosterKey(int index) {
    if (!isInit_ || inputBlocked_ || draggingBooster_) return false;
    if (index < 0 || index >= static_cast<int>(boosterInstances_.size())) return false;
    BaseBooster* booster = boosterInstances_[static_cast<std::size_t>(index)].Get();
    // A booster whose last use is spent is hidden, and a hidden one cannot be pressed.
    if (!booster || !booster->gameObject().activeInHierarchy()) return false;
    if (booster->IsOnCooldown()) {
        OnBoosterCooldownTapped.Invoke(booster);
        return false;
    }
    if (!booster->CanActivate()) return false;
    if (!booster->IsDraggable()) {
        booster->UseBooster();
        return false;
    }
    if (snapbackBooster_ == booster) snapbackTween_.Kill();
    draggingBooster_ = booster;
    keyHeld_ = true;
    dragArrived_ = true;
    booster->StartDragging();
    OnBoosterStartDragging.Invoke();
    return true;
}

void BoosterTray::HoldKeyBoosterOver(const BoardTile& tile) {
    BaseBooster* booster = KeyHeldBooster();
    engine::Camera* cam = ActiveCamera();
    if (!booster || !cam || !booster->graphicsParent) return;
    // Where a pointer resting on PointerPositionForTile(tile) brings the model.
    const engine::Vec3 cell = tile.transform().position();
    booster->graphicsParent->SetPosition({cell.x, cell.y, cam->transform().position().z + DragDepth});
    BoardTile* hit = booster->CheckForBoardTileHit();
    if (hit && IsAllowed(*booster, hit))
        booster->PreviewEffectOnTile(hit);
    else
        booster->HidePreview();
}

void BoosterTray::DropKeyBooster() {
    BaseBooster* booster = KeyHeldBooster();
    if (!booster) return;
    keyHeld_ = false;
    Release(*booster);
    draggingBooster_.Reset();
}

void BoosterTray::PutBackKeyBooster() {
    BaseBooster* booster = KeyHeldBooster();
    if (!booster) return;
    keyHeld_ = false;
    booster->HidePreview();
    SendBack(*booster);
    draggingBooster_.Reset();
}

} // namespace tessara
