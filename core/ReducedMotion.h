#pragma once
// The reduced-motion setting as the animations use it: with it on nothing slides, flies, spins,
// shakes or bounces. A move takes no time (the thing is simply where it goes) and what used to fly
// away fades where it is; colour and opacity changes keep their time, so the game reads the same.

#include "persistence/AccessibilitySettings.h"

namespace tessara::ReducedMotion {

inline bool On() {
    return AccessibilitySettings::ReducedMotion();
}

// The time a move of `seconds` takes: none while motion is reduced.
inline float MoveTime(float seconds) {
    return On() ? 0.0f : seconds;
}

} // namespace tessara::ReducedMotion
