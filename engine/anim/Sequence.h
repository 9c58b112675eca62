#pragma once
// Sequences: tweens and callbacks placed on one timeline and played as one tween.
//
//     SequenceHandle s = Tweens::Sequence();
//     s.Append(Tweens::Color(body, Color::White(), 0.1f))   // 0.0 - 0.1
//         .AppendCallback([] { ... })                      // at 0.1
//         .Append(Tweens::Scale(t, 3.0f, 1.0f))            // 0.1 - 1.1
//         .Join(Tweens::Fade(body, 0.0f, 1.0f))            // 0.1 - 1.1, together with the scale
//         .Insert(0.2, Tweens::Scale(picture, 2.0f, 1.0f)) // 0.2 - 1.2
//         .AppendInterval(0.5f)                            // the sequence lasts 1.7 s
//         .SetLoops(-1);
//
// A nested tween reads its start values when the sequence reaches it, so an appended move starts
// where the previous one ended. Its delay counts as part of its length on the timeline; endless loops
// inside a sequence are played once. A frame that crosses several steps plays each of them to its end
// and starts the next with the remaining time. Callbacks run when the sequence passes their time
// forwards (also when it is completed). Restart loops rewind every nested tween to its start values;
// Yoyo loops play the timeline backwards (callbacks do not run backwards); Incremental loops read the
// start values again, so relative steps keep accumulating. A sequence's ease is ignored.
//
// A sequence is built in the frame it is created; adding to one that already started is an error.
// Configure a tween (delay, loops) before adding it: its place and length on the timeline are fixed then.

#include "engine/anim/TweenHandle.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class SequenceCore final : public TweenCore {
public:
    SequenceCore();
    ~SequenceCore() override;

    // Each returns false (and logs why) when the tween cannot be placed.
    bool Append(const std::shared_ptr<TweenCore>& tween);
    bool Join(const std::shared_ptr<TweenCore>& tween);
    bool Insert(double atTime, const std::shared_ptr<TweenCore>& tween);
    void AppendInterval(double seconds);
    void PrependInterval(double seconds);
    void AppendCallback(std::function<void()> callback);
    void InsertCallback(double atTime, std::function<void()> callback);

    // Seconds of one pass of the timeline.
    double Length() const { return length_; }

protected:
    void Startup() override {}
    void Render(int loop, double local, bool forward) override;
    void OnLoopWrap(int loop) override;
    void RewindContent() override;
    void KillContent() override;
    void ForgetStart() override;

private:
    struct Item {
        double start = 0;
        std::shared_ptr<TweenCore> tween; // null for a callback
        std::function<void()> callback;
    };

    bool Accept(const std::shared_ptr<TweenCore>& tween, const char* operation);
    bool CanChange(const char* operation) const;
    void Place(Item item);
    bool Place(double atTime, const std::shared_ptr<TweenCore>& tween, const char* operation);
    // Moves the nested tweens to timeline position p (-1: before the start) and runs the callbacks
    // passed on the way when moving forwards.
    void MoveTo(double p);
    void RewindChildren();

    std::vector<Item> items_; // ordered by start time; equal times keep the order they were added in
    double length_ = 0;
    double lastStart_ = 0; // where Join places the next tween
    double timeline_ = -1; // current timeline position; negative: before the start
};

// A weak handle to a sequence, with the operations that build it.
class SequenceHandle : public TweenControl<SequenceHandle> {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(std::weak_ptr<SequenceCore> core) : TweenControl(std::move(core)) {}

    // Places the tween at the end of the timeline.
    template <class H>
    SequenceHandle& Append(const TweenControl<H>& tween) {
        return Build([&](SequenceCore& s) { s.Append(tween.Lock()); });
    }
    // Places the tween where the last appended or inserted one starts.
    template <class H>
    SequenceHandle& Join(const TweenControl<H>& tween) {
        return Build([&](SequenceCore& s) { s.Join(tween.Lock()); });
    }
    // Places the tween at `atTime` seconds from the start of the timeline.
    template <class H>
    SequenceHandle& Insert(float atTime, const TweenControl<H>& tween) {
        return Build([&](SequenceCore& s) { s.Insert(atTime, tween.Lock()); });
    }
    SequenceHandle& AppendInterval(float seconds) {
        return Build([&](SequenceCore& s) { s.AppendInterval(seconds); });
    }
    // Shifts everything placed so far later by `seconds`.
    SequenceHandle& PrependInterval(float seconds) {
        return Build([&](SequenceCore& s) { s.PrependInterval(seconds); });
    }
    SequenceHandle& AppendCallback(std::function<void()> callback) {
        return Build([&](SequenceCore& s) { s.AppendCallback(std::move(callback)); });
    }
    SequenceHandle& InsertCallback(float atTime, std::function<void()> callback) {
        return Build([&](SequenceCore& s) { s.InsertCallback(atTime, std::move(callback)); });
    }

    operator TweenHandle() const { return TweenHandle(core_); }

private:
    template <class Fn>
    SequenceHandle& Build(Fn&& fn) {
        if (auto c = Lock()) fn(static_cast<SequenceCore&>(*c));
        return *this;
    }
};

} // namespace engine
