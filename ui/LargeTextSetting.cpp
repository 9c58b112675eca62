/*
 * Copies the large-text setting into the event system's text scale, once at the call and again at
 * each change.
 */
#include "ui/LargeTextSetting.h"

#include "persistence/AccessibilitySettings.h"

#include "engine/Engine.h"
#include "engine/scene/Connection.h"
#include "engine/ui/EventSystem.h"

namespace tessara {

namespace {

// The running engine's subscription to the setting.
struct LargeTextLink {
    engine::Connection connection;
};

void Apply() {
    engine::EventSystem::Ensure().textScale =
        AccessibilitySettings::LargeText() ? AccessibilitySettings::LargeTextScale : 1.0f;
}

} // namespace

void FollowLargeTextSetting() {
    LargeTextLink& link = engine::Engine::Instance().Slot<LargeTextLink>();
    // Connecting only when no live connection exists keeps repeated calls from stacking handlers.
    if (!link.connection.Connected()) link.connection = AccessibilitySettings::Changed().Connect(Apply);
    Apply();
}

} // namespace tessara
