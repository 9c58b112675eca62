#pragma once
// How a colour looks to a player with one of the three common colour-vision deficiencies, after
// Machado, Oliveira and Fernandes (2009) at full severity. The matrices act on linear RGB.

#include "engine/math/Math.h"

#include <array>
#include <string_view>

namespace tessara {

enum class ColorDeficiency { Protanopia, Deuteranopia, Tritanopia };

class ColorVisionSimulation {
public:
    static constexpr std::array<ColorDeficiency, 3> All{
        ColorDeficiency::Protanopia, ColorDeficiency::Deuteranopia, ColorDeficiency::Tritanopia};
    // The colour as seen with `deficiency`; alpha is kept.
    static engine::Color Simulate(engine::Color c, ColorDeficiency deficiency);
    static std::string_view Name(ColorDeficiency deficiency);
    // "protanopia", "deuteranopia" or "tritanopia" (any case); false for anything else.
    static bool FromName(std::string_view name, ColorDeficiency& out);
};

} // namespace tessara
