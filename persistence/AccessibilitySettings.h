#pragma once
// The player's accessibility choices, each kept under its own settings key so it survives a restart
// and a player who never opens the accessibility popup keeps the game exactly as it was (every
// setting defaults to off, the drag height to its normal level).
//
// The values are read from the running engine's settings store on every call, so a new engine (every
// test makes one) starts from its own store. A change raises Changed() on the engine's slot, so a
// screen that draws differently (large text, the left-handed layout) can follow at once.

#include "engine/scene/Event.h"

namespace tessara {

class AccessibilitySettings {
public:
    AccessibilitySettings() = delete;

    static constexpr const char* DragHeightKey = "Accessibility-DragHeight";
    static constexpr const char* LeftHandedKey = "Accessibility-LeftHanded";
    static constexpr const char* TapToPlaceKey = "Accessibility-TapToPlace";
    static constexpr const char* LargeTextKey = "Accessibility-LargeText";
    static constexpr const char* ReducedMotionKey = "Accessibility-ReducedMotion";
    static constexpr const char* KeyboardPlayKey = "Accessibility-KeyboardPlay";
    static constexpr const char* PatternsKey = "Accessibility-Patterns";

    // How far above the finger a dragged shape rides, as a level: 0 is the game's normal height, the
    // others step lower (negative) or higher. Stored values out of range are held to the range.
    static constexpr int MinDragHeight = -1;
    static constexpr int MaxDragHeight = 2;
    static int DragHeight();
    static void SetDragHeight(int level);

    // Tray and boosters mirrored left to right, for play with the left hand.
    static bool LeftHanded();
    static void SetLeftHanded(bool on);
    // Tap a shape, then tap a cell, instead of dragging.
    static bool TapToPlace();
    static void SetTapToPlace(bool on);
    // Every label drawn LargeTextScale times its size (shrunk back only where it would not fit).
    static constexpr float LargeTextScale = 1.3f;
    static bool LargeText();
    static void SetLargeText(bool on);
    // No shakes or flights: what would move fades instead.
    static bool ReducedMotion();
    static void SetReducedMotion(bool on);
    // The board can be played with the keyboard alone.
    static bool KeyboardPlay();
    static void SetKeyboardPlay(bool on);
    // A pattern on each layer's top face, so stacks read without colour.
    static bool Patterns();
    static void SetPatterns(bool on);

    // Raised after a setting changed its value (a setter given the value it already has does nothing).
    static engine::Event<>& Changed();

private:
    static bool Flag(const char* key);
    static void SetFlag(const char* key, bool on);
};

} // namespace tessara
