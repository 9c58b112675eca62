#pragma once
// Colour measures for checking that the game's colours read well: relative luminance and contrast
// ratio as the web accessibility guidelines define them, and CIELAB with the CIEDE2000 colour
// difference. Colours are sRGB (engine::Color, 0..1 per channel); alpha is ignored.

#include "engine/math/Math.h"

namespace tessara {

struct Lab {
    double L = 0, a = 0, b = 0;
};

class ColorMetrics {
public:
    // sRGB channel value (0..1) to linear light, and back (clamped to 0..1).
    static double ToLinear(double channel);
    static double FromLinear(double linear);
    // Relative luminance, 0 for black to 1 for white.
    static double RelativeLuminance(engine::Color c);
    // (lighter + 0.05) / (darker + 0.05): 1 for equal luminance, 21 for black on white.
    static double ContrastRatio(engine::Color a, engine::Color b);
    // CIELAB under the D65 white point.
    static Lab ToLab(engine::Color c);
    // CIEDE2000 difference; about 2 is just noticeable side by side.
    static double DeltaE2000(Lab x, Lab y);
    static double DeltaE2000(engine::Color x, engine::Color y) { return DeltaE2000(ToLab(x), ToLab(y)); }
};

} // namespace tessara
