#pragma once
// Weak handles to tweens. A handle never keeps a tween alive and every call on a dead tween does
// nothing (queries answer "inactive"), so game code may keep handles in members and use them long
// after the tween ended. Setters return the handle for chaining:
//
//     TweenHandle t = Tweens::LocalMove(transform, {0, 2, 0}, 0.5f).SetEase(Ease::OutBack).SetDelay(0.1f);
//     ...
//     t.Kill(); // safe even if the tween completed long ago
//
// Settings (ease, delay, loops, relative, from, update mode) take effect when made before the tween
// starts, i.e. in the frame it was created. A tween appended to a sequence is driven by that sequence:
// its own Pause/Play/Complete have no effect, and killing it only removes it from the sequence.

#include "engine/anim/Easing.h"
#include "engine/anim/TweenCore.h"

#include <functional>
#include <limits>
#include <memory>
#include <string>

namespace engine {

class Transform;

// Makes `core` follow `transform`: killed with its object, found by Tweens::Kill(&transform).
void BindTweenTarget(TweenCore& core, const Transform& transform);
void BindTweenTarget(TweenCore& core, const Object* target);

// The operations shared by tween and sequence handles; Self is the handle type returned for chaining.
template <class Self>
class TweenControl {
public:
    // ---- Settings ----
    Self& SetEase(Ease ease, float overshoot = kDefaultOvershoot) {
        return Set([&](TweenCore& c) {
            c.ease = ease;
            c.overshoot = overshoot;
            c.customEase = nullptr;
        });
    }
    // A custom easing function of the linear progress (0..1 in, usually 0..1 out).
    Self& SetEase(std::function<float(float)> curve) {
        return Set([&](TweenCore& c) { c.customEase = std::move(curve); });
    }
    // Samples the curve at the linear progress (keys are expected on times 0..1).
    Self& SetEase(AnimationCurve curve) {
        return SetEase(
            std::function<float(float)>([curve = std::move(curve)](float t) { return curve.Evaluate(t); }));
    }
    Self& SetDelay(float seconds) {
        return Set([&](TweenCore& c) { c.delay = seconds > 0 ? seconds : 0; });
    }
    // count loops (-1: endless) of the given type.
    Self& SetLoops(int count, LoopType type = LoopType::Restart) {
        return Set([&](TweenCore& c) {
            c.loops = count < 0 ? -1 : (count == 0 ? 1 : count);
            c.loopType = type;
        });
    }
    // The end value is an offset from the start value.
    Self& SetRelative(bool value = true) {
        return Set([&](TweenCore& c) { c.relative = value; });
    }
    // Plays from the given value (an offset when relativeFrom) to the current one.
    Self& From(bool relativeFrom = false) {
        return Set([&](TweenCore& c) {
            c.from = true;
            if (relativeFrom) c.relative = true;
        });
    }
    // True: the tween runs on real time and ignores the time scale (menus while the game is paused).
    Self& SetUpdate(bool unscaledTime) {
        return Set([&](TweenCore& c) { c.unscaled = unscaledTime; });
    }
    Self& SetTarget(const Object* target) {
        return Set([&](TweenCore& c) { BindTweenTarget(c, target); });
    }
    Self& SetTarget(const Transform& transform) {
        return Set([&](TweenCore& c) { BindTweenTarget(c, transform); });
    }
    Self& SetId(std::string id) {
        return Set([&](TweenCore& c) { c.id = std::move(id); });
    }
    Self& OnStart(std::function<void()> fn) {
        return Set([&](TweenCore& c) { c.onStart = std::move(fn); });
    }
    Self& OnUpdate(std::function<void()> fn) {
        return Set([&](TweenCore& c) { c.onUpdate = std::move(fn); });
    }
    Self& OnStepComplete(std::function<void()> fn) {
        return Set([&](TweenCore& c) { c.onStepComplete = std::move(fn); });
    }
    Self& OnComplete(std::function<void()> fn) {
        return Set([&](TweenCore& c) { c.onComplete = std::move(fn); });
    }
    Self& OnKill(std::function<void()> fn) {
        return Set([&](TweenCore& c) { c.onKill = std::move(fn); });
    }

    // ---- Control ----
    // Stops the tween for good; with complete, it first jumps to its end (running OnComplete).
    void Kill(bool complete = false) const {
        if (auto c = Lock()) c->KillFromOutside(complete);
    }
    void Pause() const {
        if (auto c = Lock()) c->SetPaused(true);
    }
    void Play() const {
        if (auto c = Lock()) c->SetPaused(false);
    }
    void TogglePause() const {
        if (auto c = Lock()) c->SetPaused(!c->IsPaused());
    }
    // Jumps to the end, running the callbacks on the way, and kills the tween. An endless tween
    // ends with the loop it is in.
    void Complete() const {
        if (auto c = Lock()) c->CompleteFromOutside();
    }

    // ---- Queries ----
    // Not killed yet. A tween that reaches its end is killed then, unless it lives in a sequence.
    bool IsActive() const {
        auto c = Lock();
        return c && !c->IsKilled();
    }
    bool IsPlaying() const {
        auto c = Lock();
        return c && c->IsPlaying();
    }
    bool IsComplete() const {
        auto c = Lock();
        return c && c->IsComplete();
    }
    // Seconds of one loop, or of all loops (infinite when endless); 0 for a dead tween.
    float Duration(bool includeLoops = true) const {
        auto c = Lock();
        if (!c) return 0;
        return static_cast<float>(includeLoops ? c->FullDuration() : c->duration);
    }
    // Seconds played, delay excluded: in total, or within the current loop.
    float Elapsed(bool includeLoops = true) const {
        auto c = Lock();
        if (!c || c->Position() < c->delay) return 0;
        double t = c->Position() - c->delay;
        if (c->loops >= 0) t = std::min(t, c->FullDuration());
        if (!includeLoops) t -= c->CompletedLoops() * c->duration;
        return static_cast<float>(t < 0 ? 0 : t);
    }
    int CompletedLoops() const {
        auto c = Lock();
        return c ? c->CompletedLoops() : 0;
    }
    explicit operator bool() const { return IsActive(); }
    // Forgets the tween (the handle reads as inactive; the tween itself goes on).
    void Reset() { core_.reset(); }

    // The tween itself, or null once it is gone. For the engine's own use (sequences).
    std::shared_ptr<TweenCore> Lock() const {
        auto c = core_.lock();
        return c && !c->IsKilled() ? c : nullptr;
    }

protected:
    TweenControl() = default;
    explicit TweenControl(std::weak_ptr<TweenCore> core) : core_(std::move(core)) {}

    template <class Fn>
    Self& Set(Fn&& fn) {
        if (auto c = Lock()) fn(*c);
        return static_cast<Self&>(*this);
    }

    std::weak_ptr<TweenCore> core_;
};

// A weak handle to a tween or a sequence.
class TweenHandle : public TweenControl<TweenHandle> {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<TweenCore> core) : TweenControl(std::move(core)) {}
};

} // namespace engine
