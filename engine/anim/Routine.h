#pragma once
// Resumable routines: C++20 coroutines owned by a component and stepped by the frame loop.
//
//     Routine Blink(Component& self) {
//         co_await WaitForSeconds(0.5f);   // scaled game time
//         co_await NextFrame();
//         co_await FadeOut(self);          // another routine; resumes here when it finishes
//     }
//     component.StartRoutine(Blink(component));
//
// A routine runs synchronously up to its first suspension when it is started (and a nested routine
// when it is awaited). After a suspension it is resumed no earlier than the routine pass of the next
// frame, except WaitForEndOfFrame (the end-of-frame pass of the same frame) and an awaited routine
// (its caller goes on as soon as it finishes). Routines are resumed once per pass in the order they
// were started. A routine dies with its component: destroying or disabling the component, or
// deactivating its object, destroys the coroutine frame (its locals are destructed). An exception
// escaping a routine ends that routine (and the routines awaiting it) and is logged as an exception;
// the frame goes on.
//
// Time-based waits read the running engine's clock, so the simulated clock of tests drives them
// exactly: a wait of 0.5 s resumes in the first frame whose accumulated time reaches 0.5 s.

#include "engine/scene/Time.h"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Component;
struct LifeRecord;
class RoutineWait;

// The pass of the frame loop in which a wait is checked.
enum class RoutinePass { Update, EndOfFrame };

// The coroutine type of routines. A Routine owns its coroutine frame until it is handed to
// Component::StartRoutine or awaited by another routine; a Routine that is never started is
// destroyed without running.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept { return FinalAwaiter{}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        RoutineWait* wait = nullptr; // what the innermost routine waits for
        long long suspendFrame = 0;  // frame in which it suspended
        RoutinePass suspendPass = RoutinePass::Update;
        std::coroutine_handle<promise_type> child;  // the routine this one awaits, if any
        std::coroutine_handle<promise_type> parent; // the routine awaiting this one, if any
        std::exception_ptr error;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return static_cast<bool>(handle_); }
    bool Done() const { return !handle_ || handle_.done(); }

    // Awaiting a routine starts it at once; the awaiting routine resumes when it finishes and
    // receives its exception, if one escaped.
    struct Awaiter;
    Awaiter operator co_await() &&;

    // Gives up ownership of the frame (the scheduler takes it over).
    Handle Release() { return std::exchange(handle_, {}); }

private:
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() const noexcept {}
    };
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

struct Routine::Awaiter {
    Routine routine;
    bool await_ready() const noexcept { return routine.Done(); }
    std::coroutine_handle<> await_suspend(Handle awaiting) noexcept;
    void await_resume();
};

inline Routine::Awaiter Routine::operator co_await() && {
    return Awaiter{std::move(*this)};
}

// Base of everything a routine can co_await besides another routine. It is the extension point for
// new kinds of waits (a web request, an animation event...): derive, implement IsReady, and
// override ReadyAtOnce or Pass when needed. The awaitable lives in the routine's frame for the whole
// suspension, so it may keep state (a deadline, a request pointer).
class RoutineWait {
public:
    virtual ~RoutineWait() = default;

    // Checked once when the routine reaches the wait: true goes on without suspending.
    virtual bool ReadyAtOnce(const TimeState& /*time*/) { return false; }
    // Called when the routine suspends on this wait (record a deadline here).
    virtual void Begin(const TimeState& /*time*/) {}
    // Asked at each pass from the one after the suspension on; true resumes the routine.
    virtual bool IsReady(const TimeState& time) = 0;
    virtual RoutinePass Pass() const { return RoutinePass::Update; }

    bool await_ready();
    void await_suspend(Routine::Handle routine);
    void await_resume() const noexcept {}
};

// Resumes at the routine pass of the next frame.
class NextFrame final : public RoutineWait {
public:
    bool IsReady(const TimeState&) override { return true; }
};

// Resumes at the first routine pass whose scaled game time is at least `seconds` after the
// suspension (never in the frame of the suspension, so zero or less waits one frame).
class WaitForSeconds final : public RoutineWait {
public:
    explicit WaitForSeconds(double seconds) : seconds_(seconds) {}
    void Begin(const TimeState& time) override;
    bool IsReady(const TimeState& time) override;

private:
    double seconds_;
    double deadline_ = 0;
};

// Like WaitForSeconds on real time, which does not follow the time scale.
class WaitForSecondsRealtime final : public RoutineWait {
public:
    explicit WaitForSecondsRealtime(double seconds) : seconds_(seconds) {}
    void Begin(const TimeState& time) override;
    bool IsReady(const TimeState& time) override;

private:
    double seconds_;
    double deadline_ = 0;
};

// Resumes after the frame has been rendered: in the end-of-frame pass of the same frame, or of the
// next frame when the routine suspended during an end-of-frame pass.
class WaitForEndOfFrame final : public RoutineWait {
public:
    bool IsReady(const TimeState&) override { return true; }
    RoutinePass Pass() const override { return RoutinePass::EndOfFrame; }
};

// Goes on at once when the predicate already holds, else at the first routine pass in which it does.
class WaitUntil : public RoutineWait {
public:
    explicit WaitUntil(std::function<bool()> predicate) : predicate_(std::move(predicate)) {}
    bool ReadyAtOnce(const TimeState&) override { return predicate_(); }
    bool IsReady(const TimeState&) override { return predicate_(); }

private:
    std::function<bool()> predicate_;
};

// Goes on once the predicate stops holding (checked like WaitUntil).
class WaitWhile : public RoutineWait {
public:
    explicit WaitWhile(std::function<bool()> predicate) : predicate_(std::move(predicate)) {}
    bool ReadyAtOnce(const TimeState&) override { return !predicate_(); }
    bool IsReady(const TimeState&) override { return !predicate_(); }

private:
    std::function<bool()> predicate_;
};

// A started routine as seen from outside: weak, safe to keep after the routine ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    bool IsRunning() const { return state_ && state_->running; }
    explicit operator bool() const { return IsRunning(); }

private:
    friend class RoutineScheduler;
    struct State {
        bool running = true;
    };
    explicit RoutineHandle(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::shared_ptr<State> state_;
};

// Owns every started routine of the running engine and resumes them in the frame loop.
class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine up to its first suspension and keeps it if it did not finish.
    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(const Component& owner, const RoutineHandle& handle);
    void StopAll(const Component& owner);

    // The routine pass (after Update) and the end-of-frame pass (after rendering).
    void Tick();
    void TickEndOfFrame();

    // Routines still alive (for diagnostics and tests).
    int Count() const;
    // True while the end-of-frame pass runs (waits begun then count from the next frame).
    bool InEndOfFramePass() const { return inEndOfFramePass_; }

private:
    struct Entry {
        Routine::Handle root;
        const Component* owner = nullptr;
        std::shared_ptr<const LifeRecord> ownerLife;
        std::shared_ptr<RoutineHandle::State> state;
        int running = 0;      // depth of resumptions in progress (a routine may start another)
        bool stopped = false; // stop requested while running: destroyed when it suspends
    };

    void RunPass(RoutinePass pass);
    // Resumes the innermost routine of entry `index` and settles the entry afterwards.
    void Resume(size_t index, Routine::Handle leaf);
    // Logs a finished routine's exception, and destroys finished or stopped frames.
    void Settle(size_t index);
    void DestroyEntry(Entry& entry);
    void LogError(const Entry& entry, std::exception_ptr error) const;
    void Compact();

    std::vector<Entry> entries_;
    int busy_ = 0; // passes and starts in progress; entries are compacted only at zero
    bool inEndOfFramePass_ = false;
};

} // namespace engine
