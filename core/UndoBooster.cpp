#include "core/UndoBooster.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "persistence/GameStateSaver.h"

namespace tessara {

void UndoBooster::Init(Board* boardToUse, float scale) {
    isDraggable = false;
    // The arrow rests: a tap booster has nothing to show by turning, and a spin that never stops
    // reads as "busy" rather than "ready". Its colours say whether it can be used.
    idleRotationDuration = 0;
    if (!stateSaver)
        for (engine::Transform* t = transform().parent(); t; t = t->parent())
            if (auto* saver = t->gameObject().GetComponent<GameStateSaver>()) {
                stateSaver = saver;
                break;
            }
    BaseBooster::Init(boardToUse, scale);
}

bool UndoBooster::HasTarget() {
    GameStateSaver* saver = stateSaver.Get();
    return saver && saver->HasAvailableUndo();
}

void UndoBooster::UseBooster() {
    if (!CanActivate()) return;
    // The saver asks, charges and applies; the bar reports the tap as a use right away.
    stateSaver->Undo();
    RaiseActivateEffect();
}

void UndoBooster::Update() {
    // The undo stack changes with every move and every undo; the look follows it.
    if (isInit && canActivate != HasTarget()) CanActivate();
}

} // namespace tessara
