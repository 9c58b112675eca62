/*
 * Runs the booster version of the placing step: StartStep leaves one booster available and starts
 * the demonstration, picking that booster up hides the arrow, and using it ends the step. The tray
 * events are subscribed in Init, before the step's turn, so waiting_ makes the handlers ignore
 * them until StartStep.
 */
#include "ui/tutorial/BaseBoosterPlaceStep.h"

#include "core/BaseBooster.h"
#include "core/BoosterTray.h"
#include "ui/tutorial/TutorialArrow.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace tessara {

void BaseBoosterPlaceStep::Init() {
    BaseBoardPlaceStep::Init();
    BoosterTray* boosters = boosterTray.Get();
    if (!boosters) return;
    boosters->OnBoosterStartUsing.Add(*this, [this](BaseBooster* booster) { OnStartUsing(booster); });
    boosters->OnBoosterUsed.Add(*this, [this](BaseBooster* booster) { OnUsed(booster); });
}

void BaseBoosterPlaceStep::StartStep() {
    BoosterTray* boosters = boosterTray.Get();
    if (!boosters) return;
    boosters->DeactivateBoosters();
    boosters->ReactivateBooster(kind_);
    waiting_ = true;
    const engine::Transform* slot = boosters->GetBoosterTransform(kind_);
    StartDragAnim(slot ? slot->position() : boosters->transform().position());
}

void BaseBoosterPlaceStep::OnStartUsing(BaseBooster* booster) {
    // waiting_ stays set here, since only a completed use ends the step.
    if (!waiting_ || !booster || booster->Type() != kind_) return;
    Trigger(TutorialArrow::Stop);
    StopDragAnim();
    ShowArrow(false);
}

void BaseBoosterPlaceStep::OnUsed(BaseBooster* booster) {
    if (!waiting_ || !booster || booster->Type() != kind_) return;
    // Cleared first, so a further use of the booster is no longer taken as this step's action.
    waiting_ = false;
    booster->ForceResetCooldown();
    EndStep();
}

} // namespace tessara
