/*
 * Swaps the two trays for the end screen when the step starts and ends the step on the first press
 * of play.
 */
#include "ui/tutorial/ScreenStep.h"

#include "core/BoosterTray.h"
#include "core/ShapeTray.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"

namespace tessara {

void ScreenStep::Init() {
    if (engine::GameObject* screen = endScreen.Get()) screen->SetActive(false);
    if (engine::Button* play = playButton.Get())
        play->onClick.Add(*this, [this] {
            // waiting_ drops before EndStep, so a second press during delayToNextStep cannot end
            // the step again.
            if (!waiting_) return;
            waiting_ = false;
            EndStep();
        });
}

void ScreenStep::StartStep() {
    if (ShapeTray* tray = shapeTray.Get()) tray->gameObject().SetActive(false);
    if (BoosterTray* boosters = boosterTray.Get()) boosters->gameObject().SetActive(false);
    waiting_ = true;
    if (engine::GameObject* screen = endScreen.Get()) screen->SetActive(true);
}

} // namespace tessara
