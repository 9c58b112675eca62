/*
 * Subscribes once to the tray's booster-used event and lets a waiting flag, set when the step
 * starts, decide whether a use ends the step.
 */
#include "ui/tutorial/UndoUseStep.h"

#include "core/BaseBooster.h"
#include "core/BoosterTray.h"
#include "ui/tutorial/TutorialArrow.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace tessara {

void UndoUseStep::Init() {
    if (BoosterTray* boosters = boosterTray.Get())
        boosters->OnBoosterUsed.Add(*this, [this](BaseBooster* booster) { OnUsed(booster); });
}

void UndoUseStep::StartStep() {
    BoosterTray* boosters = boosterTray.Get();
    if (!boosters) return;
    // Hiding everything must come first, or it would hide the undo slot again.
    boosters->DeactivateBoosters();
    boosters->ReactivateBooster(BoosterType::Undo);
    waiting_ = true;
    ShowArrow(true);
    // Without a slot the tray's own position serves; a base of (2, 0, 3) puts the arrow at (2,
    // 1.5, 2).
    const engine::Transform* slot = boosters->GetBoosterTransform(BoosterType::Undo);
    // The undo model rises from its pivot: the arrow points at the middle of it.
    PlaceArrowAt((slot ? slot->position() : boosters->transform().position()) + engine::Vec3(0, 1.5f, -1));
}

void UndoUseStep::OnUsed(BaseBooster* booster) {
    if (!waiting_ || !booster || booster->Type() != BoosterType::Undo) return;
    // Cleared first so that a repeated event cannot end the step twice.
    waiting_ = false;
    if (BoosterTray* boosters = boosterTray.Get()) boosters->DeactivateBoosters();
    Trigger(TutorialArrow::Stop);
    ShowArrow(false);
    EndStep();
}

} // namespace tessara
