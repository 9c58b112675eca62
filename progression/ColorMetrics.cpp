/*
 * Converts sRGB colours to linear light, luminance and CIE Lab, and compares them by contrast
 * ratio or CIEDE2000 difference. Luminance and Lab both pass through ToLinear first, because their
 * weights hold for linear light only. DeltaE2000 works on Lab values, so run colours through ToLab
 * before it.
 */
#include "progression/ColorMetrics.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tessara {

namespace {
constexpr double Pi = std::numbers::pi;
double Radians(double degrees) {
    return degrees * Pi / 180;
}
double Degrees(double radians) {
    return radians * 180 / Pi;
}
// The cube root is too steep near zero, so a straight line replaces it there; both pieces give
// 6/29 at Epsilon.
double LabF(double t) {
    constexpr double Epsilon = 216.0 / 24389;
    constexpr double Kappa = 24389.0 / 27;
    return t > Epsilon ? std::cbrt(t) : (Kappa * t + 16) / 116;
}
// Hue angle in degrees, 0..360.
double Hue(double b, double a) {
    if (a == 0 && b == 0) return 0;
    const double h = Degrees(std::atan2(b, a));
    return h < 0 ? h + 360 : h;
}
} // namespace

double ColorMetrics::ToLinear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

// Values outside 0..1 are cut to the nearest end, so 1.2 encodes as 1.
double ColorMetrics::FromLinear(double linear) {
    const double v = std::clamp(linear, 0.0, 1.0);
    return v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
}

double ColorMetrics::RelativeLuminance(engine::Color c) {
    return 0.2126 * ToLinear(c.r) + 0.7152 * ToLinear(c.g) + 0.0722 * ToLinear(c.b);
}

// The order of the colours does not matter. White on black gives 1.05 / 0.05 = 21, equal colours
// give 1.
double ColorMetrics::ContrastRatio(engine::Color a, engine::Color b) {
    const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Lab ColorMetrics::ToLab(engine::Color c) {
    const double r = ToLinear(c.r), g = ToLinear(c.g), b = ToLinear(c.b);
    // Dividing x and z by the D65 white point brings white to about 1 on each axis, hence L 100
    // with a and b near 0.
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    const double fx = LabF(x), fy = LabF(y), fz = LabF(z);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

double ColorMetrics::DeltaE2000(Lab x, Lab y) {
    // Sharma, Wu and Dalal's formulation, with kL = kC = kH = 1.
    const double c1 = std::hypot(x.a, x.b), c2 = std::hypot(y.a, y.b);
    const double cMean7 = std::pow((c1 + c2) / 2, 7);
    // Near grey g approaches 0.5 and stretches a by half; at high chroma it fades to 0.
    const double g = 0.5 * (1 - std::sqrt(cMean7 / (cMean7 + std::pow(25.0, 7))));
    const double a1 = (1 + g) * x.a, a2 = (1 + g) * y.a;
    const double c1p = std::hypot(a1, x.b), c2p = std::hypot(a2, y.b);
    const double h1p = Hue(x.b, a1), h2p = Hue(y.b, a2);

    const double dL = y.L - x.L;
    const double dC = c2p - c1p;
    double dh = 0;
    if (c1p * c2p != 0) {
        dh = h2p - h1p;
        // Takes the short way round the circle: from 350 to 10 degrees, -340 becomes 20.
        if (dh > 180) dh -= 360;
        if (dh < -180) dh += 360;
    }
    const double dH = 2 * std::sqrt(c1p * c2p) * std::sin(Radians(dh / 2));

    const double lMean = (x.L + y.L) / 2;
    const double cMeanP = (c1p + c2p) / 2;
    // A grey has no hue of its own and adds 0, so the plain sum is the other colour's hue.
    // Otherwise 350 and 10 average to 0, not 180.
    double hMean = h1p + h2p;
    if (c1p * c2p != 0) {
        if (std::abs(h1p - h2p) <= 180)
            hMean = (h1p + h2p) / 2;
        else
            hMean = h1p + h2p < 360 ? (h1p + h2p + 360) / 2 : (h1p + h2p - 360) / 2;
    }
    const double t = 1 - 0.17 * std::cos(Radians(hMean - 30)) + 0.24 * std::cos(Radians(2 * hMean)) +
                     0.32 * std::cos(Radians(3 * hMean + 6)) - 0.20 * std::cos(Radians(4 * hMean - 63));
    const double dTheta = 30 * std::exp(-std::pow((hMean - 275) / 25, 2));
    const double cMeanP7 = std::pow(cMeanP, 7);
    const double rc = 2 * std::sqrt(cMeanP7 / (cMeanP7 + std::pow(25.0, 7)));
    const double sl = 1 + 0.015 * std::pow(lMean - 50, 2) / std::sqrt(20 + std::pow(lMean - 50, 2));
    const double sc = 1 + 0.045 * cMeanP;
    const double sh = 1 + 0.015 * cMeanP * t;
    // This term matters for saturated blues: dTheta peaks at hue 275, and rc vanishes with the
    // chroma.
    const double rt = -std::sin(Radians(2 * dTheta)) * rc;
    const double l = dL / sl, c = dC / sc, h = dH / sh;
    return std::sqrt(l * l + c * c + h * h + rt * c * h);
}

} // namespace tessara
