/*
 * Turns linear progress into eased progress, either with closed formulas or with a curve built
 * from keys. EvaluateEase clamps t first, so the formulas and the helpers they share can rely on a
 * value in [0, 1]. AnimationCurve sorts its keys on construction, and Evaluate depends on that
 * order for its binary search. Evaluating changes no state.
 */
#include "engine/anim/Easing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {
constexpr float kHalfPi = std::numbers::pi_v<float> / 2;

// Because n equals d * d, neighbouring arcs meet at height 1: at t = 1 / d the first gives n / (d
// * d) = 1, and the second, half its width from its centre, gives 0.25 + 0.75 = 1. Changing one
// constant alone breaks the joins.
float OutBounce(float t) {
    // Four parabolic arcs, each a quarter as high as the one before.
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// The second half mirrors the first, and both give 0.5 in the middle. With power 2, t = 0.25 gives
// 0.125 and t = 0.75 gives 0.875.
float InOutPower(float t, float power) {
    return t < 0.5f ? std::pow(2 * t, power) / 2 : 1 - std::pow(-2 * t + 2, power) / 2;
}
} // namespace

float EvaluateEase(Ease ease, float t, float s) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1 - std::cos(t * kHalfPi);
    case Ease::OutSine:
        return std::sin(t * kHalfPi);
    case Ease::InOutSine:
        return -(std::cos(std::numbers::pi_v<float> * t) - 1) / 2;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
        return InOutPower(t, 2);
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic:
        return 1 - std::pow(1 - t, 3.0f);
    case Ease::InOutCubic:
        return InOutPower(t, 3);
    case Ease::InQuart:
        return t * t * t * t;
    case Ease::OutQuart:
        return 1 - std::pow(1 - t, 4.0f);
    case Ease::InOutQuart:
        return InOutPower(t, 4);
    case Ease::InExpo:
        // Without the test, t = 0 would give 2^-10, about 0.001, instead of 0.
        return t == 0 ? 0 : std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo:
        return t == 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
        if (t == 0 || t == 1) return t;
        return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    case Ease::InBack:
        return t * t * ((s + 1) * t - s);
    case Ease::OutBack: {
        float u = t - 1;
        return 1 + u * u * ((s + 1) * u + s);
    }
    case Ease::InOutBack: {
        float k = s * 1.525f;
        if (t < 0.5f) return (2 * t) * (2 * t) * ((k + 1) * 2 * t - k) / 2;
        float u = 2 * t - 2;
        return (u * u * ((k + 1) * u + k) + 2) / 2;
    }
    case Ease::InBounce:
        return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    return t;
}

AnimationCurve::AnimationCurve(std::vector<Key> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Two keys at the same time would divide by zero, so they get flat tangents.
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The time is strictly between the first and last key here, so the result is neither begin nor
    // end. Where inner keys share a time, the last of them supplies the value there.
    auto next =
        std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Key& k) { return t < k.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    float span = b.time - a.time;
    if (span <= 0) return b.value;
    // Halfway to flat-ended values 0 and 10, u = 0.5 gives 5; at u = 0.25 the result is 1.5625.
    float u = (time - a.time) / span;
    float u2 = u * u, u3 = u2 * u;
    // Cubic Hermite basis; tangents are scaled from per-time-unit to per-segment.
    return (2 * u3 - 3 * u2 + 1) * a.value + (u3 - 2 * u2 + u) * a.outTangent * span +
           (-2 * u3 + 3 * u2) * b.value + (u3 - u2) * b.inTangent * span;
}

} // namespace engine
