/*
 * Builds the ready-made tweens behind the factory functions. Value tweens wrap a getter and a
 * setter in closures and go through To, while rotations and timers have their own TweenCore
 * subclasses; both routes end in Adopt, which sets the duration, hands the tween to the manager
 * and returns a weak handle. Start values are read in Startup and not on creation, so settings
 * chained on that handle can still change how the tween begins. The transform factories also set a
 * target, which ties the tween to the life of the object.
 */
#include "engine/anim/Tween.h"

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace engine {

namespace {

// Rotation of a transform's local orientation; see RotateMode.
class RotateTween final : public TweenCore {
public:
    RotateTween(Transform& transform, Vec3 endEuler, RotateMode mode)
        : transform_(&transform), given_(endEuler), mode_(mode) {}

protected:
    // Chooses between adding a turn and turning from one orientation to another. The choice waits
    // until now because relative is set through the handle, after construction.
    void Startup() override {
        startRotation_ = transform_->localRotation();
        startEuler_ = transform_->localEulerAngles();
        if (mode_ == RotateMode::LocalAxisAdd || relative) {
            // Relative turns are added about the object's own axes; for a turn about one axis this
            // is the same as adding to that Euler angle.
            additive_ = true;
            // With from, the start is moved ahead by the given angles and the change is reversed:
            // 90 degrees about one axis starts at +90 and turns back to the current rotation.
            change_ = from ? given_ * -1.0f : given_;
            if (from) startRotation_ = startRotation_ * Quat::Euler(given_);
            return;
        }
        endEuler_ = given_;
        if (from) std::swap(startEuler_, endEuler_);
        // startRotation_ still holds the current orientation here, so it is rebuilt from the
        // swapped angles before Slerp uses it.
        if (from) startRotation_ = Quat::Euler(startEuler_);
        endRotation_ = Quat::Euler(endEuler_);
    }

    void Render(int loop, double local, bool /*forward*/) override {
        // A zero duration counts as fully played, which avoids dividing by zero and shows the end
        // value.
        float linear = duration > 0 ? static_cast<float>(local / duration) : 1.0f;
        // Mirroring comes before easing, so a backward loop retraces the same poses: loop 1 at
        // local 0 gives linear 1, where loop 0 ended.
        if (loopType == LoopType::Yoyo && loop % 2 == 1) linear = 1 - linear;
        float f = Eased(linear);
        // Earlier loops add whole changes: with a change of 90 degrees, loop 2 at f = 0.5 gives 90
        // * 2.5 = 225 degrees.
        float cycles = loopType == LoopType::Incremental ? static_cast<float>(loop) : 0.0f;
        if (additive_) {
            transform_->SetLocalRotation(startRotation_ * Quat::Euler(change_ * (f + cycles)));
        } else if (mode_ == RotateMode::FastBeyond360) {
            // The angles are interpolated as plain numbers: from 0 to 720, f = 0.5 gives 360. Two
            // quaternions could not express this, as both ends are the same orientation.
            transform_->SetLocalEulerAngles(startEuler_ + (endEuler_ - startEuler_) * (f + cycles));
        } else {
            transform_->SetLocalRotation(Quat::Slerp(startRotation_, endRotation_, f));
        }
    }

private:
    // Not owned; LocalRotate sets the target whose life record tells when this pointer may no
    // longer be used.
    Transform* transform_;
    Vec3 given_;
    RotateMode mode_;
    bool additive_ = false;
    Quat startRotation_, endRotation_;
    Vec3 startEuler_, endEuler_, change_;
};

// A tween that animates nothing: it only keeps time for its callbacks.
class TimerTween final : public TweenCore {
protected:
    void Startup() override {}
    // Goto fires the callbacks itself, so they run although nothing is shown here.
    void Render(int, double, bool) override {}
};

// Takes plain function pointers, which captureless lambdas convert to. The closures outlive this
// call, so they hold the transform's address and read or write it at each step.
TweenHandle TransformFloat(Transform& t, float (*get)(const Transform&), void (*set)(Transform&, float),
                           float end, float duration) {
    Transform* p = &t;
    return Tweens::Float([p, get] { return get(*p); }, [p, set](float v) { set(*p, v); }, end, duration)
        .SetTarget(t);
}

// Works on a copy and replaces one component; an axis other than 0 or 1 means z. WithAxis({1, 2,
// 3}, 1, 9) gives {1, 9, 3}.
Vec3 WithAxis(Vec3 v, int axis, float value) {
    (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = value;
    return v;
}

} // namespace

void BindTweenTarget(TweenCore& core, const Transform& transform) {
    core.target = &transform;
    // The key is the transform's address, but the life record is that of its game object, so the
    // tween ends with the object.
    core.targetLife = transform.gameObject().Life();
}

void BindTweenTarget(TweenCore& core, const Object* target) {
    core.target = target;
    // Without a life record TargetAlive stays true, so a null target leaves the tween with no
    // lifetime check.
    core.targetLife = target ? target->Life() : nullptr;
}

TweenManager& Tweens::Manager() {
    return Engine::Instance().tweens();
}

TweenHandle Tweens::Adopt(std::shared_ptr<TweenCore> tween, float duration) {
    // A negative duration becomes zero, so the tween finishes on the first move that gets past its
    // delay.
    tween->duration = std::max(0.0f, duration);
    // The handle has to be made before the move below, which leaves tween empty.
    TweenHandle handle{std::weak_ptr<TweenCore>(tween)};
    Manager().Add(std::move(tween));
    return handle;
}

TweenHandle Tweens::Move(Transform& transform, Vec3 endPosition, float duration) {
    Transform* p = &transform;
    return To<Vec3>([p] { return p->position(); }, [p](Vec3 v) { p->SetPosition(v); }, endPosition, duration)
        .SetTarget(transform);
}

// Writes all three components at each step, so it conflicts with a single-axis tween running on
// the same transform.
TweenHandle Tweens::LocalMove(Transform& transform, Vec3 endPosition, float duration) {
    Transform* p = &transform;
    return To<Vec3>([p] { return p->localPosition(); }, [p](Vec3 v) { p->SetLocalPosition(v); }, endPosition,
                    duration)
        .SetTarget(transform);
}

// The setter reads the position anew and changes x alone, so tweens of y and z can run alongside
// and keep their progress.
TweenHandle Tweens::LocalMoveX(Transform& transform, float endX, float duration) {
    return TransformFloat(
        transform, [](const Transform& t) { return t.localPosition().x; },
        [](Transform& t, float v) { t.SetLocalPosition(WithAxis(t.localPosition(), 0, v)); }, endX, duration);
}

TweenHandle Tweens::LocalMoveY(Transform& transform, float endY, float duration) {
    return TransformFloat(
        transform, [](const Transform& t) { return t.localPosition().y; },
        [](Transform& t, float v) { t.SetLocalPosition(WithAxis(t.localPosition(), 1, v)); }, endY, duration);
}

TweenHandle Tweens::LocalMoveZ(Transform& transform, float endZ, float duration) {
    return TransformFloat(
        transform, [](const Transform& t) { return t.localPosition().z; },
        [](Transform& t, float v) { t.SetLocalPosition(WithAxis(t.localPosition(), 2, v)); }, endZ, duration);
}

TweenHandle Tweens::Scale(Transform& transform, Vec3 endScale, float duration) {
    Transform* p = &transform;
    return To<Vec3>([p] { return p->localScale(); }, [p](Vec3 v) { p->SetLocalScale(v); }, endScale, duration)
        .SetTarget(transform);
}

TweenHandle Tweens::Scale(Transform& transform, float endUniformScale, float duration) {
    // A factor of 2 becomes (2, 2, 2). The start is still the current scale of each axis, so an
    // uneven scale evens out on the way.
    return Scale(transform, Vec3(endUniformScale, endUniformScale, endUniformScale), duration);
}

// Adopt sets no target, so it is added here. SetRelative on the handle makes Startup turn
// additively, whatever mode was given.
TweenHandle Tweens::LocalRotate(Transform& transform, Vec3 endEulerDegrees, float duration, RotateMode mode) {
    return Adopt(std::make_shared<RotateTween>(transform, endEulerDegrees, mode), duration)
        .SetTarget(transform);
}

TweenHandle Tweens::Color(std::function<engine::Color()> getter, std::function<void(engine::Color)> setter,
                          engine::Color endColor, float duration) {
    return To<engine::Color>(std::move(getter), std::move(setter), endColor, duration);
}

TweenHandle Tweens::Fade(std::function<engine::Color()> getter, std::function<void(engine::Color)> setter,
                         float endAlpha, float duration) {
    // The colour is read at every step so that a colour tween running alongside keeps its hue.
    auto get = std::make_shared<std::function<engine::Color()>>(std::move(getter));
    // Both closures need the getter, so they share one copy; the setter has a single user and is
    // moved.
    return Float([get] { return (*get)().a; },
                 [get, set = std::move(setter)](float a) { set((*get)().WithAlpha(a)); }, endAlpha, duration);
}

// No target is set here, so whatever the two functions refer to has to stay valid until the tween
// ends, unless the caller adds SetTarget.
TweenHandle Tweens::AnchorPos(std::function<Vec2()> getter, std::function<void(Vec2)> setter,
                              Vec2 endPosition, float duration) {
    return To<Vec2>(std::move(getter), std::move(setter), endPosition, duration);
}

TweenHandle Tweens::Float(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                          float duration) {
    return To<float>(std::move(getter), std::move(setter), endValue, duration);
}

TweenHandle Tweens::Float(float from, float to, float duration, std::function<void(float)> onValue) {
    // The getter returns a constant, so the tween starts at the given number and not at a value
    // read from an object.
    return To<float>([from] { return from; }, std::move(onValue), to, duration);
}

TweenHandle Tweens::Int(std::function<int()> getter, std::function<void(int)> setter, int endValue,
                        float duration) {
    return To<int>(std::move(getter), std::move(setter), endValue, duration);
}

TweenHandle Tweens::Int(int from, int to, float duration, std::function<void(int)> onValue) {
    return To<int>([from] { return from; }, std::move(onValue), to, duration);
}

// Does not go through Adopt, since a sequence has its own handle type and is given no duration
// here.
SequenceHandle Tweens::Sequence() {
    auto sequence = std::make_shared<SequenceCore>();
    SequenceHandle handle{std::weak_ptr<SequenceCore>(sequence)};
    Manager().Add(std::move(sequence));
    return handle;
}

// The wait is the tween's duration and not its delay, so the callback is the normal completion of
// its single loop. With 0 seconds it runs on the tween's first move, not inside this call.
TweenHandle Tweens::DelayedCall(float seconds, std::function<void()> callback) {
    return Adopt(std::make_shared<TimerTween>(), seconds)
        .SetEase(Ease::Linear)
        .OnComplete(std::move(callback));
}

int Tweens::KillAll(bool complete) {
    return Manager().KillAll(complete);
}
int Tweens::PauseAll() {
    return Manager().PauseAll();
}
int Tweens::PlayAll() {
    return Manager().PlayAll();
}
// The target has to be the same address that BindTweenTarget stored.
int Tweens::Kill(const void* target, bool complete) {
    return Manager().KillTarget(target, complete);
}
// The const char* overload in the header forwards here; without it a string literal would convert
// to const void* and be taken for a target.
int Tweens::Kill(std::string_view id, bool complete) {
    return Manager().KillId(id, complete);
}
bool Tweens::IsTweening(const void* target) {
    return Manager().IsTweening(target);
}

} // namespace engine
