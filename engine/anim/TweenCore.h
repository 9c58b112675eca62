#pragma once
// The timeline every tween and sequence is built on. Game code does not use this directly: it
// creates tweens through engine::Tweens (Tween.h) and controls them through weak handles.
//
// A tween's clock is its position in seconds since it was first ticked, including its delay. Its
// state is a function of that position (the start values are read once, when the delay is over), so
// a frame that ends a loop or a sequence step goes on with the remainder of its time: nothing is lost
// or rounded to frames.

#include "engine/anim/Easing.h"
#include "engine/scene/Object.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

class SequenceCore;
class TweenManager;

// Clock comparisons allow this much (seconds): frame times are float sums, and a tween that should
// end exactly at a frame must not slip to the next one through rounding.
inline constexpr double kTweenTimeEpsilon = 1e-6;

enum class LoopType {
    Restart,     // every loop plays from the start values to the end values
    Yoyo,        // odd loops play backwards
    Incremental, // every loop continues from where the last one ended (the change accumulates)
};

class TweenCore {
public:
    TweenCore() = default;
    virtual ~TweenCore();
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // ---- Settings: take effect when made before the tween starts (in the frame it is created). ----
    double delay = 0;    // seconds before the first loop
    double duration = 0; // seconds of one loop
    int loops = 1;       // number of loops; -1 loops forever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    float overshoot = kDefaultOvershoot;
    std::function<float(float)> customEase; // when set, replaces `ease`
    bool unscaled = false;                  // ticks on real time, ignoring the time scale
    bool relative = false;                  // the end value is an offset from the start value
    bool from = false;                      // plays from the given value to the current one
    std::string id;
    // What the tween animates: the key for killing by target, and the life record that stops the
    // tween once the target object is destroyed.
    const void* target = nullptr;
    std::shared_ptr<const LifeRecord> targetLife;

    std::function<void()> onStart;        // the delay is over and the start values were read
    std::function<void()> onUpdate;       // after every change of the animated value
    std::function<void()> onStepComplete; // at the end of every loop
    std::function<void()> onComplete;     // at the end of the last loop
    std::function<void()> onKill;         // when the tween is killed or completes

    // ---- State ----
    bool IsKilled() const { return killed_; }
    bool IsPaused() const { return paused_; }
    bool IsNested() const { return parent_ != nullptr; }
    bool HasStarted() const { return started_; }
    bool IsComplete() const { return completed_; }
    // Seconds of playing time of the whole tween (delay excluded); infinite for endless loops.
    double FullDuration() const;
    // Seconds from the start of the tween to its end, delay included; infinite for endless loops.
    double Span() const { return delay + FullDuration(); }
    double Position() const { return position_; }
    int CompletedLoops() const;
    // False once the target object was destroyed.
    bool TargetAlive() const { return !targetLife || targetLife->alive; }

    // ---- Control ----
    // Moves the tween's clock to `to` seconds (delay included), applying the value and firing the
    // callbacks met on the way. Negative positions mean "before the start".
    void Goto(double to);
    // Advances the clock by `seconds` (the manager's tick).
    void Advance(double seconds) { Goto((position_ < 0 ? 0 : position_) + seconds); }
    // Jumps to the end, firing the callbacks on the way. An endless tween ends its current loop.
    void Complete();
    // Stops for good; runs onKill once unless `silently`. Nested tweens go with their sequence.
    void Kill(bool silently = false);
    void SetPaused(bool paused) { paused_ = paused; }
    // The controls of a handle: Complete (a finished outer tween is killed), Kill with or without
    // completing first. Nested tweens follow their sequence; killing one only drops it from there.
    void CompleteFromOutside();
    void KillFromOutside(bool complete);
    // Back to the state before the start values were applied, keeping them (sequence rewinds).
    void Rewind();

    // The sequence this tween belongs to, if any.
    SequenceCore* parent() const { return parent_; }
    bool IsPlaying() const;

protected:
    // Reads the start values (called once, when the delay is over).
    virtual void Startup() = 0;
    // Shows the state `local` seconds into loop `loop` (0 <= local <= duration). `forward` tells whether
    // the clock moved forward (sequences fire their callbacks only then).
    virtual void Render(int loop, double local, bool forward) = 0;
    // A loop boundary was crossed forwards into `loop`.
    virtual void OnLoopWrap(int /*loop*/) {}
    // Rewinds nested content (sequences); leaves do nothing beyond Render.
    virtual void RewindContent() { Render(0, 0, false); }
    virtual void KillContent() {}
    // Forgets the start values so that they are read again (incremental sequence loops).
    virtual void ForgetStart();

    // The linear progress of a loop turned into eased progress.
    float Eased(float linear) const;
    // Runs a callback; an escaping exception is logged and the tween goes on.
    static void Invoke(const std::function<void()>& fn, const char* what);
    // Each Goto gets a new serial; a callback that moved the tween itself makes the outer move stop.
    unsigned serial() const { return serial_; }

private:
    friend class SequenceCore;
    friend class TweenManager;

    SequenceCore* parent_ = nullptr; // the sequence that owns this step; null for a top-level tween
    double position_ = -1;           // seconds since the start, delay included; negative: not reached yet
    unsigned serial_ = 0;
    bool started_ = false;
    bool completed_ = false;
    bool killed_ = false;
    bool paused_ = false;
    bool killNotified_ = false;
};

} // namespace engine
