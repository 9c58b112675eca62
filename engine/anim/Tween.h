#pragma once
// The tween library: values animated over time with easing, loops and sequences.
//
// Tweens are made through engine::Tweens, which adds them to the running engine's TweenManager
// and returns a weak handle for chaining settings and for control later:
//
//     Tweens::LocalMove(transform, {0, 0, -2}, 0.3f).SetEase(Ease::InQuart).OnComplete([this] { Land(); });
//     TweenHandle pulse = Tweens::Color(renderer, Color::White(), 0.2f).SetLoops(-1, LoopType::Yoyo);
//     pulse.Kill();
//
// A new tween first moves in the tween pass of the frame it was created in (when created before
// that pass) and reads its start values then, after its delay. Transform tweens and tweens of a
// scene object's colour, alpha or member have that object as their target: they stop by themselves
// once it is destroyed (without callbacks, which would touch it), and Tweens::Kill(&target) stops
// them. Setter tweens have no target unless SetTarget gives one. The default ease is OutQuad.
// Time carries over exactly: a frame that ends a tween's loop starts the next loop with the rest.

#include "engine/anim/Easing.h"
#include "engine/anim/Sequence.h"
#include "engine/anim/TweenCore.h"
#include "engine/anim/TweenHandle.h"
#include "engine/anim/TweenManager.h"
#include "engine/anim/TweenValue.h"
#include "engine/math/Math.h"
#include "engine/scene/Object.h"

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

class Transform;

// How a rotation tween turns towards its end angles.
enum class RotateMode {
    Fast,          // the shortest way to the end orientation (never more than 180 degrees)
    FastBeyond360, // the Euler angles are interpolated, so 360 is a whole turn
    LocalAxisAdd,  // adds the given angles to the current rotation, about the object's own axes
};

namespace tween_access {
// A scene object with a colour, as a public `color` member or a color()/SetColor pair.
template <class T>
concept ColorField = requires(T& t) {
    requires std::same_as<std::remove_cvref_t<decltype(t.color)>, Color>;
};
template <class T>
concept ColorAccessors = requires(T& t, Color c) {
    { t.color() } -> std::convertible_to<Color>;
    t.SetColor(c);
};
template <class T>
concept ColorTarget = std::derived_from<T, Object> &&(ColorField<T> || ColorAccessors<T>);
// A scene object with an opacity as a public float `alpha` (an opacity group).
template <class T>
concept AlphaField = std::derived_from<T, Object> && requires(T& t) {
    requires std::same_as < std::remove_cvref_t<decltype(t.alpha)>,
    float > ;
};
// A UI element with a public Vec2 `anchoredPosition`.
template <class T>
concept AnchorField = std::derived_from<T, Object> && requires(T& t) {
    requires std::same_as<std::remove_cvref_t<decltype(t.anchoredPosition)>, Vec2>;
};

template <ColorTarget T>
Color GetColor(T& t) {
    if constexpr (ColorField<T>)
        return t.color;
    else
        return t.color();
}
template <ColorTarget T>
void SetColor(T& t, Color c) {
    if constexpr (ColorField<T>)
        t.color = c;
    else
        t.SetColor(c);
}
} // namespace tween_access

struct Tweens {
    // ---- Transforms (target: the transform; they stop with its object) ----
    static TweenHandle Move(Transform& transform, Vec3 endPosition, float duration);
    static TweenHandle LocalMove(Transform& transform, Vec3 endPosition, float duration);
    static TweenHandle LocalMoveX(Transform& transform, float endX, float duration);
    static TweenHandle LocalMoveY(Transform& transform, float endY, float duration);
    static TweenHandle LocalMoveZ(Transform& transform, float endZ, float duration);
    static TweenHandle Scale(Transform& transform, Vec3 endScale, float duration);
    static TweenHandle Scale(Transform& transform, float endUniformScale, float duration);
    // Local rotation to Euler angles in degrees (with SetRelative or LocalAxisAdd: by those angles).
    static TweenHandle LocalRotate(Transform& transform, Vec3 endEulerDegrees, float duration,
                                   RotateMode mode = RotateMode::Fast);

    // ---- Colours and opacity ----
    static TweenHandle Color(std::function<engine::Color()> getter, std::function<void(engine::Color)> setter,
                             engine::Color endColor, float duration);
    template <tween_access::ColorTarget T>
    static TweenHandle Color(T& target, engine::Color endColor, float duration) {
        T* p = &target;
        return Color([p] { return tween_access::GetColor(*p); },
                     [p](engine::Color c) { tween_access::SetColor(*p, c); }, endColor, duration)
            .SetTarget(p);
    }
    // The alpha of a colour reached through a getter/setter pair.
    static TweenHandle Fade(std::function<engine::Color()> getter, std::function<void(engine::Color)> setter,
                            float endAlpha, float duration);
    template <tween_access::ColorTarget T>
    static TweenHandle Fade(T& target, float endAlpha, float duration) {
        T* p = &target;
        return Fade([p] { return tween_access::GetColor(*p); },
                    [p](engine::Color c) { tween_access::SetColor(*p, c); }, endAlpha, duration)
            .SetTarget(p);
    }
    template <tween_access::AlphaField T>
    requires(!tween_access::ColorTarget<T>) static TweenHandle
        Fade(T& target, float endAlpha, float duration) {
        return To(target, &T::alpha, endAlpha, duration);
    }

    // ---- UI positions ----
    static TweenHandle AnchorPos(std::function<Vec2()> getter, std::function<void(Vec2)> setter,
                                 Vec2 endPosition, float duration);
    template <tween_access::AnchorField T>
    static TweenHandle AnchorPos(T& target, Vec2 endPosition, float duration) {
        return To(target, &T::anchoredPosition, endPosition, duration);
    }
    template <tween_access::AnchorField T>
    static TweenHandle AnchorPosX(T& target, float endX, float duration) {
        T* p = &target;
        return Float([p] { return p->anchoredPosition.x; }, [p](float x) { p->anchoredPosition.x = x; }, endX,
                     duration)
            .SetTarget(p);
    }
    template <tween_access::AnchorField T>
    static TweenHandle AnchorPosY(T& target, float endY, float duration) {
        T* p = &target;
        return Float([p] { return p->anchoredPosition.y; }, [p](float y) { p->anchoredPosition.y = y; }, endY,
                     duration)
            .SetTarget(p);
    }

    // ---- Plain values ----
    static TweenHandle Float(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                             float duration);
    // From one number to another, handing each step's value to onValue.
    static TweenHandle Float(float from, float to, float duration, std::function<void(float)> onValue);
    static TweenHandle Int(std::function<int()> getter, std::function<void(int)> setter, int endValue,
                           float duration);
    static TweenHandle Int(int from, int to, float duration, std::function<void(int)> onValue);
    // Any tweenable value (float, int, Vec2, Vec3, Color) through a getter/setter pair.
    template <class T>
    static TweenHandle To(std::function<T()> getter, std::function<void(T)> setter, T endValue,
                          float duration) {
        return Adopt(std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), endValue),
                     duration);
    }
    // A public member of a scene object, e.g. To(group, &CanvasGroup::alpha, 0.0f, 0.5f).
    template <class T, class V>
    requires std::derived_from<T, Object>
    static TweenHandle To(T& target, V T::*member, V endValue, float duration) {
        T* p = &target;
        return To<V>([p, member] { return p->*member; }, [p, member](V v) { p->*member = v; }, endValue,
                     duration)
            .SetTarget(p);
    }

    // ---- Sequences and timers ----
    static SequenceHandle Sequence();
    // Calls `callback` once after `seconds` (a tween with nothing to animate).
    static TweenHandle DelayedCall(float seconds, std::function<void()> callback);

    // ---- All tweens of the running engine (outer tweens; nested ones follow their sequence) ----
    static int KillAll(bool complete = false);
    static int PauseAll();
    static int PlayAll();
    static int Kill(const void* target, bool complete = false);
    static int Kill(std::string_view id, bool complete = false);
    static int Kill(const char* id, bool complete = false) { return Kill(std::string_view(id), complete); }
    static int Kill(const std::string& id, bool complete = false) {
        return Kill(std::string_view(id), complete);
    }
    static bool IsTweening(const void* target);
    static TweenManager& Manager();

private:
    static TweenHandle Adopt(std::shared_ptr<TweenCore> tween, float duration);
};

} // namespace engine
