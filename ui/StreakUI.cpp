/*
 * Sets a day marker's tick and opacity independently, skipping whichever reference is empty.
 */
#include "ui/StreakUI.h"

namespace tessara {

void StreakUI::SetActive(bool active) {
    if (engine::GameObject* tick = checkmark.Get()) tick->SetActive(active);
    if (engine::CanvasGroup* opacity = group.Get()) opacity->alpha = active ? 1.0f : inactiveAlpha;
}

} // namespace tessara
