/*
 * Runs the base booster step first, then limits the tray's booster to the target tile and, once
 * started, previews that tile's stack.
 */
#include "ui/tutorial/DrillPlaceStep.h"

#include "core/BoardTile.h"
#include "core/BoosterTray.h"

#include "engine/scene/Transform.h"

namespace tessara {

void DrillPlaceStep::Init() {
    BaseBoosterPlaceStep::Init();
    if (BoosterTray* boosters = boosterTray.Get()) boosters->LimitBoosterToTile(Kind(), targetTile.Get());
}

void DrillPlaceStep::StartStep() {
    BaseBoosterPlaceStep::StartStep();
    if (BoardTile* tile = targetTile.Get()) tile->ShowPreviewLine(tile->StackSize());
}

} // namespace tessara
