#pragma once
// How high a dragged piece floats above the finger, as a level the player chose: 0 is the configured
// height the game always had, and each step down or up takes half of it away or adds half of it.

namespace tessara {

// Multiplier of the configured float height for a level: -1 gives 0.5, 0 gives 1, 2 gives 2.
constexpr float DragHeightFactor(int level) {
    return 1.0f + 0.5f * static_cast<float>(level);
}

} // namespace tessara
