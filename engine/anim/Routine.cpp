/*
 * Runs coroutines as chains: awaiting a routine links the two promises, and the scheduler resumes
 * the innermost one. When that one finishes, control passes straight to its parent, and when it
 * reaches a wait, control returns to the scheduler. Each pass looks at the wait stored in the
 * innermost promise and resumes the routine once the wait is ready. Entries are addressed by index
 * and removed only while busy_ is zero, because running routines may start or stop others.
 */
#include "engine/anim/Routine.h"

#include "engine/Engine.h"
#include "engine/platform/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <string>

namespace engine {

namespace {
// Time sums are doubles of float frame deltas; this keeps a wait of exactly n frames' worth of
// seconds from slipping a frame through rounding.
constexpr double kTimeTolerance = 1e-6;

// Only the innermost routine of a chain is suspended on a wait; its ancestors are suspended on
// their children. Resuming an ancestor directly would continue it before its child had finished.
Routine::Handle Innermost(Routine::Handle h) {
    while (h.promise().child)
        h = h.promise().child;
    return h;
}
} // namespace

// ---- Routine ----

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

// The awaiter, kept in the awaiting frame, owns the child. Destroying the outer frame therefore
// destroys the whole chain below it.
std::coroutine_handle<> Routine::Awaiter::await_suspend(Handle awaiting) noexcept {
    Handle child = routine.handle_;
    child.promise().parent = awaiting;
    awaiting.promise().child = child;
    // Symmetric transfer: the nested routine runs at once, inside the awaiting one's step.
    return child;
}

void Routine::Awaiter::await_resume() {
    // An empty Routine counts as done, so awaiting it never suspends and arrives here with no
    // promise to read.
    if (!routine.handle_) return;
    if (auto error = routine.handle_.promise().error) std::rethrow_exception(error);
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    if (Handle parent = finished.promise().parent) {
        // The parent becomes the innermost routine again. The finished child's frame goes with the
        // awaiter, so a link left here would dangle.
        parent.promise().child = {};
        return parent;
    }
    // A root has no parent, so control returns to Resume. The frame stays suspended at its final
    // point, where Settle can still read done() and the error.
    return std::noop_coroutine();
}

// ---- Waits ----

bool RoutineWait::await_ready() {
    return ReadyAtOnce(Engine::Instance().time());
}

void RoutineWait::await_suspend(Routine::Handle routine) {
    Engine& engine = Engine::Instance();
    auto& promise = routine.promise();
    // The promise keeps only a pointer; the wait object lives in the suspended frame and must not
    // be used after the routine is resumed.
    promise.wait = this;
    promise.suspendFrame = engine.time().frameCount;
    promise.suspendPass =
        engine.routines().InEndOfFramePass() ? RoutinePass::EndOfFrame : RoutinePass::Update;
    Begin(engine.time());
}

void WaitForSeconds::Begin(const TimeState& time) {
    // The deadline counts from the suspension, not from construction: a 0.5 s wait begun at time
    // 1.0 ends at 1.5, and an accumulated 1.4999999 already passes thanks to the tolerance.
    deadline_ = time.time + seconds_;
}
bool WaitForSeconds::IsReady(const TimeState& time) {
    return time.time + kTimeTolerance >= deadline_;
}

void WaitForSecondsRealtime::Begin(const TimeState& time) {
    deadline_ = time.realtimeSinceStartup + seconds_;
}
bool WaitForSecondsRealtime::IsReady(const TimeState& time) {
    return time.realtimeSinceStartup + kTimeTolerance >= deadline_;
}

// ---- Scheduler ----

RoutineScheduler::RoutineScheduler() = default;

RoutineScheduler::~RoutineScheduler() {
    // Staying busy prevents compaction if a destructor starts a routine. The loop reads the size
    // again each time, so entries added that way are destroyed too.
    ++busy_;
    for (size_t i = 0; i < entries_.size(); ++i)
        DestroyEntry(entries_[i]);
}

// Skips entries that have ended but await compaction, and those stopped while still executing.
int RoutineScheduler::Count() const {
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.root && !e.stopped; }));
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    if (!routine.Valid()) return {};
    if (!owner.isActiveAndEnabled()) {
        Log::Error("Cannot start a routine on " + owner.TypeName() +
                   ": the component is disabled or its object is inactive or being destroyed. "
                   "Start routines from an active, enabled component.");
        return {};
    }
    Entry entry;
    entry.root = routine.Release();
    entry.owner = &owner;
    entry.ownerLife = owner.Life();
    entry.state = std::make_shared<RoutineHandle::State>();
    RoutineHandle handle(entry.state);
    // The entry is stored before the first step so that Stop and StopAll can find the routine
    // while it runs.
    entries_.push_back(std::move(entry));
    ++busy_;
    Resume(entries_.size() - 1, entries_.back().root);
    --busy_;
    if (busy_ == 0) Compact();
    return handle;
}

void RoutineScheduler::Stop(const Component& owner, const RoutineHandle& handle) {
    if (!handle.state_) return;
    for (Entry& e : entries_) {
        if (e.state != handle.state_) continue;
        // A handle passed with the wrong owner, or for a routine that has ended, changes nothing.
        if (e.owner != &owner || !e.root) return;
        e.state->running = false;
        if (e.running > 0)
            e.stopped = true; // it is executing: its frame goes when it next suspends
        else
            DestroyEntry(e);
        return;
    }
}

void RoutineScheduler::StopAll(const Component& owner) {
    // By index: destroying a frame runs its locals' destructors, which may start routines.
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.owner != &owner || !e.root) continue;
        e.state->running = false;
        if (e.running > 0)
            e.stopped = true;
        else
            DestroyEntry(e);
    }
}

void RoutineScheduler::Tick() {
    RunPass(RoutinePass::Update);
}

void RoutineScheduler::TickEndOfFrame() {
    inEndOfFramePass_ = true;
    RunPass(RoutinePass::EndOfFrame);
    inEndOfFramePass_ = false;
}

void RoutineScheduler::RunPass(RoutinePass pass) {
    const TimeState& time = Engine::Instance().time();
    ++busy_;
    // Routines started during the pass have already run their first step; they wait for the next one.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        if (!entries_[i].root || entries_[i].stopped) continue;
        // The life record is checked before anything else about the owner, since the owner pointer
        // may outlive the component.
        if (!entries_[i].ownerLife->alive) {
            DestroyEntry(entries_[i]);
            continue;
        }
        Routine::Handle leaf = Innermost(entries_[i].root);
        auto& promise = leaf.promise();
        RoutineWait* wait = promise.wait;
        if (!wait || wait->Pass() != pass) continue;
        // A wait begun in this frame's pass of the same kind is never ready before the next frame.
        bool sameFrame = promise.suspendFrame >= time.frameCount;
        // A NextFrame begun in frame 7, even before that frame's pass, resumes in frame 8. An
        // end-of-frame wait begun outside the end-of-frame pass can still resume in frame 7.
        if (pass == RoutinePass::Update && sameFrame) continue;
        if (pass == RoutinePass::EndOfFrame && sameFrame && promise.suspendPass == RoutinePass::EndOfFrame)
            continue;
        bool ready = false;
        try {
            ready = wait->IsReady(time);
        } catch (...) {
            // IsReady runs outside the coroutine, so unhandled_exception never sees what a
            // predicate throws here. The whole chain ends, and awaiting routines get no chance to
            // catch it.
            LogError(entries_[i], std::current_exception());
            DestroyEntry(entries_[i]);
            continue;
        }
        if (!ready) continue;
        // Must be cleared before resuming: the resumed routine may store its next wait here, or
        // finish and have its promise destroyed.
        promise.wait = nullptr;
        Resume(i, leaf);
    }
    --busy_;
    if (busy_ == 0) Compact();
}

void RoutineScheduler::Resume(size_t index, Routine::Handle leaf) {
    // Indexes again after the resume, because a routine started meanwhile can reallocate entries_
    // and invalidate a reference.
    ++entries_[index].running;
    leaf.resume(); // exceptions are caught by the promise, so this does not throw
    --entries_[index].running;
    Settle(index);
}

void RoutineScheduler::Settle(size_t index) {
    Entry& e = entries_[index];
    // While an outer resumption of this entry is in progress, the frame must survive; the
    // outermost one settles it.
    if (e.running > 0 || !e.root) return;
    if (e.root.done()) {
        if (auto error = e.root.promise().error) LogError(e, error);
        DestroyEntry(entries_[index]);
    } else if (e.stopped) {
        DestroyEntry(e);
    }
}

void RoutineScheduler::DestroyEntry(Entry& entry) {
    // Emptying the root first keeps a Stop called from a local's destructor from destroying the
    // same frame twice.
    Routine::Handle root = std::exchange(entry.root, {});
    if (entry.state) entry.state->running = false;
    // `entry` may move while the frame's locals are destructed (they may start routines).
    if (root) root.destroy();
}

void RoutineScheduler::LogError(const Entry& entry, std::exception_ptr error) const {
    std::string where = "at routine";
    // The owner is dereferenced only while its life record says it is alive; otherwise the generic
    // text is logged.
    if (entry.ownerLife->alive)
        where = "at " + entry.owner->TypeName() + " routine (" + entry.owner->gameObject().name + ")";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Log::Exception(e.what(), where);
    } catch (...) {
        Log::Exception("unknown exception", where);
    }
}

void RoutineScheduler::Compact() {
    std::erase_if(entries_, [](const Entry& e) { return !e.root; });
}

// ---- Component's routine API ----

RoutineHandle Component::StartRoutine(Routine routine) {
    return Engine::Instance().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    // Stopping without an engine does nothing, whereas StartRoutine requires one.
    if (Engine::Exists()) Engine::Instance().routines().Stop(*this, handle);
}

void Component::StopAllRoutines() {
    if (Engine::Exists()) Engine::Instance().routines().StopAll(*this);
}

} // namespace engine
