#pragma once
// Easing functions for tweens: each maps the linear progress t in [0, 1] to the eased progress,
// 0 at t = 0 and 1 at t = 1 (Back and elastic-like curves overshoot in between).

#include <vector>

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// How far Back eases swing past their ends; the customary value gives a 10% overshoot.
inline constexpr float kDefaultOvershoot = 1.70158f;

// The eased progress for linear progress t (clamped to [0, 1]).
float EvaluateEase(Ease ease, float t, float overshoot = kDefaultOvershoot);

// A custom easing curve made of keyframes joined by cubic Hermite segments, like the animation
// curves that designers draw: time runs from the first key to the last, and a tween samples the
// curve at its linear progress. Before the first key and after the last the curve is flat.
class AnimationCurve {
public:
    struct Key {
        float time = 0;
        float value = 0;
        float inTangent = 0;  // slope arriving at the key (value units per time unit)
        float outTangent = 0; // slope leaving the key
    };

    AnimationCurve() = default;
    // Keys in any order; they are sorted by time.
    explicit AnimationCurve(std::vector<Key> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // A smooth S-curve from (t0, v0) to (t1, v1) with flat ends.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    float Evaluate(float time) const;
    const std::vector<Key>& keys() const { return keys_; }

private:
    std::vector<Key> keys_;
};

} // namespace engine
