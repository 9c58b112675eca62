#pragma once
// How high a dragged piece floats above the finger, as a level the player chose: 0 is the configured
// height the game always had, each step down or up takes half of it away or adds half of it.

namespace tessara {

// Lowest and highest level; a stored level outside them is held to them.
inline constexpr int MinDragHeightLevel = -1;
inline constexpr int MaxDragHeightLevel = 2;

// Multiplier of the configured float height for a level: 0.5, 1, 1.5 and 2.
constexpr float DragHeightFactor(int level) {
    const int held = level < MinDragHeightLevel   ? MinDragHeightLevel
                     : level > MaxDragHeightLevel ? MaxDragHeightLevel
                                                  : level;
    return 1.0f + 0.5f * static_cast<float>(held);
}

} // namespace tessara
