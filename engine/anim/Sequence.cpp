/*
 * Plays tweens and callbacks from one list ordered by start time. The building calls check that
 * changes are still allowed, insert items and keep the length up to date. During play, Render
 * turns a loop and local time into a timeline position, and MoveTo brings the nested tweens to it.
 * The timeline_ position records how far the last move got; setting it to -1 makes the next move
 * start from before the first item.
 */
#include "engine/anim/Sequence.h"

#include "engine/platform/Log.h"

#include <algorithm>
#include <string>

namespace engine {

SequenceCore::SequenceCore() {
    ease = Ease::Linear;
}

SequenceCore::~SequenceCore() {
    // Handles may still reach a nested tween for a moment (the manager drops it later); it must not
    // point at this sequence any more.
    for (Item& item : items_)
        if (item.tween) item.tween->parent_ = nullptr;
}

bool SequenceCore::CanChange(const char* operation) const {
    if (IsKilled()) return false;
    if (HasStarted()) {
        Log::Error(std::string("Sequence.") + operation +
                   ": the sequence has already started. Build a sequence in the frame it is created.");
        return false;
    }
    return true;
}

// Checks first and changes the tween only once it is accepted, so a refused tween keeps its loops
// and stays free. The loop limit has to be applied before Place reads the tween's span.
bool SequenceCore::Accept(const std::shared_ptr<TweenCore>& tween, const char* operation) {
    if (!CanChange(operation)) return false;
    const char* problem = nullptr;
    if (!tween)
        problem = "the tween is no longer alive";
    else if (tween.get() == this)
        problem = "a sequence cannot contain itself";
    else if (tween->IsNested())
        problem = "the tween already belongs to a sequence";
    else if (tween->HasStarted() || tween->Position() >= 0)
        problem = "the tween has already started; add tweens in the frame they are created";
    if (problem) {
        Log::Error(std::string("Sequence.") + operation + ": " + problem + ".");
        return false;
    }
    if (tween->loops < 0) tween->loops = 1; // an endless step would never let the sequence go on
    tween->parent_ = this;
    return true;
}

void SequenceCore::Place(Item item) {
    // Finds the first later start, so an item goes after those with an equal start.
    auto at = std::upper_bound(items_.begin(), items_.end(), item.start,
                               [](double t, const Item& i) { return t < i.start; });
    double end = item.start + (item.tween ? item.tween->Span() : 0);
    items_.insert(at, std::move(item));
    // An item inside the timeline leaves the length alone. With a length of 1.0, a tween of span
    // 1.5 placed at 0.2 extends it to 1.7.
    length_ = std::max(length_, end);
    duration = length_;
}

bool SequenceCore::Append(const std::shared_ptr<TweenCore>& tween) {
    return Place(length_, tween, "Append");
}

bool SequenceCore::Join(const std::shared_ptr<TweenCore>& tween) {
    return Place(lastStart_, tween, "Join");
}

bool SequenceCore::Insert(double atTime, const std::shared_ptr<TweenCore>& tween) {
    return Place(atTime, tween, "Insert");
}

bool SequenceCore::Place(double atTime, const std::shared_ptr<TweenCore>& tween, const char* operation) {
    if (!Accept(tween, operation)) return false;
    atTime = std::max(0.0, atTime);
    // Only tweens set this; after an appended callback or interval, Join still lines up with the
    // latest tween added.
    lastStart_ = atTime;
    Place({atTime, tween, nullptr});
    return true;
}

void SequenceCore::AppendInterval(double seconds) {
    if (!CanChange("AppendInterval") || seconds <= 0) return;
    // An interval has no item, only extra length, so the next Append starts after the gap.
    length_ += seconds;
    duration = length_;
}

void SequenceCore::PrependInterval(double seconds) {
    if (!CanChange("PrependInterval") || seconds <= 0) return;
    // Shifting every start by the same amount keeps the list sorted.
    for (Item& item : items_)
        item.start += seconds;
    lastStart_ += seconds;
    length_ += seconds;
    duration = length_;
}

void SequenceCore::AppendCallback(std::function<void()> callback) {
    InsertCallback(length_, std::move(callback));
}

void SequenceCore::InsertCallback(double atTime, std::function<void()> callback) {
    if (!CanChange("InsertCallback") || !callback) return;
    Place({std::max(0.0, atTime), nullptr, std::move(callback)});
}

void SequenceCore::Render(int loop, double local, bool /*forward*/) {
    // Odd Yoyo loops are mirrored: with length 2, local 0.5 becomes position 1.5.
    bool backwards = loopType == LoopType::Yoyo && loop % 2 == 1;
    MoveTo(backwards ? length_ - local : local);
}

void SequenceCore::MoveTo(double p) {
    const double previous = timeline_;
    if (p == previous) return;
    // Stored before any callback runs, so a callback that moves the sequence again starts from the
    // new position.
    timeline_ = p;
    const bool forward = p > previous;
    const unsigned move = serial();
    const size_t count = items_.size();
    for (size_t k = 0; k < count; ++k) {
        // Forwards in timeline order, backwards in reverse, so that of two steps on the same value the
        // one later on the timeline has the last word.
        Item& item = items_[forward ? k : count - 1 - k];
        if (!item.tween) {
            // The range excludes the previous position and includes the new one, so consecutive
            // moves do not repeat a callback. Moving from 0.4 to 0.6 runs those at 0.5 and 0.6 but
            // not at 0.4; starting from -1 includes one at 0.
            if (forward && previous + kTweenTimeEpsilon < item.start && item.start <= p + kTweenTimeEpsilon) {
                Invoke(item.callback, "Sequence callback");
                if (IsKilled() || serial() != move) return;
            }
            continue;
        }
        TweenCore& child = *item.tween;
        if (child.IsKilled()) continue;
        if (!child.TargetAlive()) {
            child.Kill(true); // its target is gone: the rest of the sequence goes on without it
            continue;
        }
        double local = p - item.start;
        double span = child.Span();
        if (local < -kTweenTimeEpsilon) {
            // A tween the timeline has moved back before returns to its start; one not yet reached
            // is left alone.
            if (child.Position() >= 0) child.Rewind();
        } else {
            // A step overshot by a long frame stops at its end: at position 1.5, a tween starting
            // at 1.0 with span 0.3 gets 0.3, not 0.5.
            if (local >= span - kTweenTimeEpsilon) local = span;
            if (local < 0) local = 0;
            if (child.Position() != local) child.Goto(local);
        }
        // Moving a child may kill this sequence or change serial(). Continuing would then apply an
        // outdated position to the remaining items.
        if (IsKilled() || serial() != move) return;
    }
}

void SequenceCore::RewindChildren() {
    // Goes from last to first so that, when several steps change the same value, the earliest one
    // restores its start value last.
    for (size_t k = items_.size(); k-- > 0;)
        if (items_[k].tween && !items_[k].tween->IsKilled()) items_[k].tween->Rewind();
    timeline_ = -1;
}

void SequenceCore::OnLoopWrap(int /*loop*/) {
    switch (loopType) {
    case LoopType::Restart:
        RewindChildren();
        break;
    case LoopType::Yoyo:
        break; // the timeline turns round where it is
    case LoopType::Incremental:
        // Nested tweens are not rewound here, so the values they reached remain and become the
        // basis of the next pass.
        for (Item& item : items_)
            if (item.tween) item.tween->ForgetStart();
        timeline_ = -1;
        break;
    }
}

void SequenceCore::RewindContent() {
    RewindChildren();
}

void SequenceCore::KillContent() {
    for (Item& item : items_)
        if (item.tween) item.tween->Kill(true);
}

// The call is virtual, so a sequence nested in this one passes it on to its own tweens.
void SequenceCore::ForgetStart() {
    TweenCore::ForgetStart();
    for (Item& item : items_)
        if (item.tween) item.tween->ForgetStart();
    timeline_ = -1;
}

} // namespace engine
