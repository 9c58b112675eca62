#pragma once
// A tween of one value read and written through a getter/setter pair: floats, integers, vectors and
// colours. The tween reads the start value when its delay is over and writes the value at every
// step; integers are rounded to the nearest whole number.

#include "engine/anim/TweenCore.h"
#include "engine/math/Math.h"

#include <cmath>
#include <functional>
#include <utility>

namespace engine {

// start + change * f for the tweenable value types (f may leave 0..1: overshoot, incremental loops).
template <class T>
struct TweenValueMath {
    static T At(const T& start, const T& end, float f) { return start + (end - start) * f; }
    static T Add(const T& a, const T& b) { return a + b; }
};

template <>
struct TweenValueMath<int> {
    static int At(int start, int end, float f) {
        return static_cast<int>(std::lround(start + (static_cast<double>(end) - start) * f));
    }
    static int Add(int a, int b) { return a + b; }
};

template <class T>
class ValueTween final : public TweenCore {
public:
    ValueTween(std::function<T()> getter, std::function<void(T)> setter, T endValue)
        : getter_(std::move(getter)), setter_(std::move(setter)), given_(endValue) {}

    const T& startValue() const { return start_; }
    const T& endValue() const { return end_; }

protected:
    void Startup() override {
        T current = getter_ ? getter_() : given_;
        T other = relative ? TweenValueMath<T>::Add(current, given_) : given_;
        start_ = from ? other : current;
        end_ = from ? current : other;
    }

    void Render(int loop, double local, bool /*forward*/) override {
        float linear = duration > 0 ? static_cast<float>(local / duration) : 1.0f;
        if (loopType == LoopType::Yoyo && loop % 2 == 1) linear = 1 - linear;
        float f = Eased(linear);
        // Incremental loops add one whole change per loop already played.
        if (loopType == LoopType::Incremental) f += static_cast<float>(loop);
        if (setter_) setter_(TweenValueMath<T>::At(start_, end_, f));
    }

private:
    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T given_;
    T start_{};
    T end_{};
};

} // namespace engine
