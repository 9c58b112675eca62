/*
 * Converts a colour to linear light, multiplies it by the 3x3 matrix chosen for the deficiency and
 * converts the result back to sRGB channels. Name and FromName are two directions of one table:
 * FromName lowercases its input and compares it with what Name gives for each entry of All. A new
 * deficiency therefore needs a matrix, a name and an entry in All.
 */
#include "progression/ColorVisionSimulation.h"

#include "progression/ColorMetrics.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace tessara {

namespace {
using Matrix = std::array<std::array<double, 3>, 3>;

const Matrix& MatrixFor(ColorDeficiency deficiency) {
    // In all three matrices each row sums to 1 within rounding, so white and greys stay as they
    // are: here 0.152286 + 1.052583 - 0.204868 = 1.000001.
    static const Matrix protanopia{
        {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
    static const Matrix deuteranopia{
        {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};
    static const Matrix tritanopia{
        {{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}};
    switch (deficiency) {
    case ColorDeficiency::Protanopia:
        return protanopia;
    case ColorDeficiency::Deuteranopia:
        return deuteranopia;
    case ColorDeficiency::Tritanopia:
        return tritanopia;
    }
    // Reached only by a value outside the enumerators; Name falls back to the same deficiency.
    return deuteranopia;
}
} // namespace

engine::Color ColorVisionSimulation::Simulate(engine::Color c, ColorDeficiency deficiency) {
    const Matrix& m = MatrixFor(deficiency);
    const std::array<double, 3> in{ColorMetrics::ToLinear(c.r), ColorMetrics::ToLinear(c.g),
                                   ColorMetrics::ToLinear(c.b)};
    std::array<float, 3> out{};
    for (int row = 0; row < 3; ++row) {
        double v = 0;
        for (int col = 0; col < 3; ++col)
            v += m[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] *
                 in[static_cast<std::size_t>(col)];
        // Negative coefficients can push v out of range: pure blue under protanopia gives
        // -0.204868 in the red row. FromLinear clamps that to 0.
        out[static_cast<std::size_t>(row)] = static_cast<float>(ColorMetrics::FromLinear(v));
    }
    return {out[0], out[1], out[2], c.a};
}

std::string_view ColorVisionSimulation::Name(ColorDeficiency deficiency) {
    switch (deficiency) {
    case ColorDeficiency::Protanopia:
        return "protanopia";
    case ColorDeficiency::Deuteranopia:
        return "deuteranopia";
    case ColorDeficiency::Tritanopia:
        return "tritanopia";
    }
    return "deuteranopia";
}

bool ColorVisionSimulation::FromName(std::string_view name, ColorDeficiency& out) {
    std::string lower(name);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    for (ColorDeficiency d : All) {
        if (lower == Name(d)) {
            out = d;
            return true;
        }
    }
    // On failure `out` keeps the value the caller gave it.
    return false;
}

} // namespace tessara
