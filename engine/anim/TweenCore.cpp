/*
 * Drives a tween's clock, turning an absolute position into a loop, a time within it, Render calls
 * and the callbacks due on the way. Advance and Complete both end in Goto, which runs Startup on
 * first reaching the playing time and leaves showing the value to the subclass. A callback may
 * kill or move the same tween, so Goto watches killed_ and serial_ between its steps.
 */
#include "engine/anim/TweenCore.h"

#include "engine/anim/Sequence.h"
#include "engine/platform/Log.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>

namespace engine {

namespace {
// Splits a playing time (delay excluded) into a loop index and the seconds into that loop.
void LoopAt(double t, double duration, bool finished, int loops, int& loop, double& local) {
    if (duration <= 0) {
        loop = 0;
        local = 0;
        return;
    }
    if (finished) {
        // The end belongs to the last loop, not to a new one: 3 loops of 2 seconds at t = 6 give
        // loop 2 and local 2.
        loop = std::max(loops, 1) - 1;
        local = duration;
        return;
    }
    double n = std::floor((t + kTweenTimeEpsilon) / duration);
    loop = n > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(n);
    // The epsilon can round up into the next loop, leaving a tiny negative rest that the clamp
    // turns into 0.
    local = std::clamp(t - n * duration, 0.0, duration);
}
} // namespace

TweenCore::~TweenCore() = default;

double TweenCore::FullDuration() const {
    // Tested before the endless case, so a zero-length tween that loops forever still has an end.
    if (duration <= 0) return 0;
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return static_cast<double>(duration) * std::max(loops, 1);
}

int TweenCore::CompletedLoops() const {
    double t = position_ - delay;
    if (!started_ || t < 0) return 0;
    if (duration <= 0) return completed_ ? 1 : 0;
    int n = static_cast<int>(std::floor((t + kTweenTimeEpsilon) / duration));
    return loops >= 0 ? std::min(n, std::max(loops, 1)) : n;
}

bool TweenCore::IsPlaying() const {
    if (killed_ || paused_) return false;
    return parent_ ? parent_->IsPlaying() : true;
}

float TweenCore::Eased(float linear) const {
    if (customEase) return customEase(std::clamp(linear, 0.0f, 1.0f));
    return EvaluateEase(ease, linear, overshoot);
}

void TweenCore::Invoke(const std::function<void()>& fn, const char* what) {
    if (!fn) return;
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Exception(e.what(), std::string("at tween callback ") + what);
    } catch (...) {
        Log::Exception("unknown exception", std::string("at tween callback ") + what);
    }
}

void TweenCore::Goto(double to) {
    if (killed_) return;
    const double from = position_;
    if (to == from && started_) return;
    const unsigned move = ++serial_;
    // A callback that killed the tween or moved it itself ends this move.
    auto interrupted = [&] { return killed_ || serial_ != move; };

    const double playedFrom = from - delay;
    double t = to - delay;
    if (to < 0 || t < 0) {
        // Before the first loop: only a tween that already played has something to show.
        if (started_ && from >= 0 && playedFrom >= 0) RewindContent();
        // started_ stays true, so playing again reuses the start values and does not repeat
        // onStart.
        completed_ = false;
        position_ = to;
        return;
    }
    // Stored before any callback runs, so that a Goto made from one starts at the new position.
    position_ = to;
    if (!started_) {
        started_ = true;
        Startup();
        Invoke(onStart, "OnStart");
        if (interrupted()) return;
    }

    const double total = FullDuration();
    const bool finished = t >= total - kTweenTimeEpsilon;
    if (finished) t = total;
    int loop = 0;
    double local = 0;
    LoopAt(t, duration, finished, loops, loop, local);
    const bool forward = to >= from;

    if (forward && duration > 0) {
        int current = 0;
        double ignored = 0;
        if (playedFrom >= 0)
            LoopAt(std::min(playedFrom, total), duration, playedFrom >= total - kTweenTimeEpsilon, loops,
                   current, ignored);
        // Loop boundaries are crossed one by one so that what lies on the way happens, in order.
        while (current < loop) {
            // With 1-second loops and no delay, a move from 0.4 to 2.3 shows the ends of loops 0
            // and 1 here; the Render after this block then shows loop 2 at 0.3.
            Render(current, duration, true);
            if (interrupted()) return;
            Invoke(onStepComplete, "OnStepComplete");
            if (interrupted()) return;
            ++current;
            OnLoopWrap(current);
            if (interrupted()) return;
        }
    }
    Render(loop, local, forward);
    if (interrupted()) return;
    Invoke(onUpdate, "OnUpdate");
    if (interrupted()) return;
    if (!finished) {
        completed_ = false;
    } else if (forward && !completed_) {
        // Set first so that calling Complete from a callback does nothing. The crossing loop above
        // stops before the last boundary, so the final onStepComplete is fired here.
        completed_ = true;
        Invoke(onStepComplete, "OnStepComplete");
        if (interrupted()) return;
        Invoke(onComplete, "OnComplete");
    }
}

void TweenCore::Complete() {
    if (killed_ || completed_) return;
    // An endless tween ends with the loop it is in.
    if (loops < 0) loops = CompletedLoops() + 1;
    // Span includes the delay, so a tween that is still waiting is started and finished in this
    // one move.
    Goto(Span());
}

void TweenCore::Kill(bool silently) {
    if (killed_) return;
    // Set before KillContent and onKill run, so a Kill made from them returns at once and a Goto
    // in progress stops.
    killed_ = true;
    KillContent();
    if (!silently && !killNotified_) {
        killNotified_ = true;
        Invoke(onKill, "OnKill");
    }
}

void TweenCore::CompleteFromOutside() {
    if (killed_) return;
    if (parent_) {
        Log::Warning("A tween inside a sequence cannot be completed on its own; complete the sequence.");
        return;
    }
    Complete();
    // A callback may have moved the tween away from its end; it then lives on.
    if (completed_) Kill();
}

void TweenCore::KillFromOutside(bool complete) {
    if (killed_) return;
    if (complete && !parent_) Complete();
    Kill();
}

// Unlike after Rewind, the next Goto past the delay runs Startup and onStart again.
void TweenCore::ForgetStart() {
    started_ = false;
    completed_ = false;
    position_ = -1;
}

void TweenCore::Rewind() {
    if (!started_) return;
    // Ends a Goto still running further up the call stack, which would otherwise render over the
    // rewound state.
    ++serial_;
    if (position_ - delay >= 0) RewindContent();
    position_ = -1;
    completed_ = false;
}

} // namespace engine
