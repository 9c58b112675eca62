/*
 * Reads and writes the accessibility choices directly in the engine's settings store, with no copy
 * held here. The on/off choices share Flag and SetFlag, while the drag height has its own pair
 * that also holds the level to its range. Each setter compares, stores, flushes and then raises
 * Changed(), in that order.
 */
#include "persistence/AccessibilitySettings.h"

#include "engine/Engine.h"
#include "engine/platform/SettingsStore.h"

#include <algorithm>

namespace tessara {

namespace {
// The change event belongs to the engine, so listeners of an old engine never hear a new one.
struct AccessibilityEvents {
    engine::Event<> changed;
};
} // namespace

engine::Event<>& AccessibilitySettings::Changed() {
    return engine::Engine::Instance().Slot<AccessibilityEvents>().changed;
}

// A missing key reads as 0, which is off; any other number than 0 counts as on.
bool AccessibilitySettings::Flag(const char* key) {
    return engine::Engine::Instance().settings().GetInt(key, 0) != 0;
}

void AccessibilitySettings::SetFlag(const char* key, bool on) {
    if (Flag(key) == on) return;
    engine::SettingsStore& store = engine::Engine::Instance().settings();
    store.SetInt(key, on ? 1 : 0);
    store.Flush();
    // Raised after the store holds the new value, so a listener that calls the getters sees the
    // change.
    Changed().Invoke();
}

int AccessibilitySettings::DragHeight() {
    const int stored = engine::Engine::Instance().settings().GetInt(DragHeightKey, 0);
    // A stored 7 reads as 2 and a stored -5 as -1.
    return std::clamp(stored, MinDragHeight, MaxDragHeight);
}

void AccessibilitySettings::SetDragHeight(int level) {
    // Clamping comes before the comparison, so asking for 5 while the level is 2 writes nothing
    // and raises no event.
    level = std::clamp(level, MinDragHeight, MaxDragHeight);
    if (DragHeight() == level) return;
    engine::SettingsStore& store = engine::Engine::Instance().settings();
    store.SetInt(DragHeightKey, level);
    store.Flush();
    Changed().Invoke();
}

bool AccessibilitySettings::LeftHanded() {
    return Flag(LeftHandedKey);
}
void AccessibilitySettings::SetLeftHanded(bool on) {
    SetFlag(LeftHandedKey, on);
}
bool AccessibilitySettings::TapToPlace() {
    return Flag(TapToPlaceKey);
}
void AccessibilitySettings::SetTapToPlace(bool on) {
    SetFlag(TapToPlaceKey, on);
}
bool AccessibilitySettings::LargeText() {
    return Flag(LargeTextKey);
}
void AccessibilitySettings::SetLargeText(bool on) {
    SetFlag(LargeTextKey, on);
}
bool AccessibilitySettings::ReducedMotion() {
    return Flag(ReducedMotionKey);
}
void AccessibilitySettings::SetReducedMotion(bool on) {
    SetFlag(ReducedMotionKey, on);
}
bool AccessibilitySettings::KeyboardPlay() {
    return Flag(KeyboardPlayKey);
}
void AccessibilitySettings::SetKeyboardPlay(bool on) {
    SetFlag(KeyboardPlayKey, on);
}
bool AccessibilitySettings::Patterns() {
    return Flag(PatternsKey);
}
void AccessibilitySettings::SetPatterns(bool on) {
    SetFlag(PatternsKey, on);
}

} // namespace tessara
