#pragma once
// The three stops of one background gradient, top to bottom. A style lists several of these; the
// background blends from one to the next as lines are cleared.

#include "engine/math/Math.h"

namespace tessara {

struct BackgroundColorSet {
    engine::Color topColor = engine::Color::White();
    engine::Color middleColor = engine::Color::White();
    engine::Color bottomColor = engine::Color::White();

    bool operator==(const BackgroundColorSet&) const = default;
};

} // namespace tessara
