/*
 * Carries the left-handed setting to both trays: Awake subscribes Apply to the change event, and
 * Apply reads the setting afresh, skipping a tray whose reference is empty.
 */
#include "ui/LeftHandedLayout.h"

#include "core/BoosterTray.h"
#include "core/ShapeTray.h"
#include "persistence/AccessibilitySettings.h"

namespace tessara {

void LeftHandedLayout::Awake() {
    AccessibilitySettings::Changed().Add(*this, [this] { Apply(); });
}

void LeftHandedLayout::Apply() {
    const bool mirrored = AccessibilitySettings::LeftHanded();
    if (ShapeTray* tray = shapeTray.Get()) tray->SetMirrored(mirrored);
    if (BoosterTray* boosters = boosterTray.Get()) boosters->SetMirrored(mirrored);
}

} // namespace tessara
