/*
 * Pins down when coroutine routines start, resume and end, by stepping a real engine one fixed
 * frame at a time. StartRoutine runs a routine up to its first suspension; after that the engine
 * resumes it after Update, or after LateUpdate for end-of-frame waits. Tests record frame numbers
 * through pointers, and FrameSentinel reports when a coroutine frame is freed. The fixture's
 * engine outlives the locals of a test body, so a routine that writes to such locals has to be
 * over before the body returns.
 */
#include "engine/anim/Routine.h"
#include "engine/Engine.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60;

struct RoutineFixture : ::testing::Test {
    std::vector<std::string> journal; // outlives the engine and the routines writing into it
    static EngineConfig Config() {
        EngineConfig c;
        c.inMemorySettings = true;
        return c;
    }
    // Fresh for each test, so frame counts start at 0 before the first Frame call.
    Engine engine{Config()};
    void Frame() { engine.Step(kFrame); }
};

// A component whose hooks run test code.
struct Host : Component {
    std::function<void()> onUpdate, onLateUpdate;
    void Update() override {
        // The check is needed because calling an empty std::function throws, and many tests set no
        // hook.
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override {
        if (onLateUpdate) onLateUpdate();
    }
};

// Sets a flag when the routine's frame is destroyed, however the routine ends.
struct FrameSentinel {
    // Must outlive the routine, since the destructor writes through it.
    bool* destroyed;
    ~FrameSentinel() { *destroyed = true; }
};

// Taking inner by value keeps the lambda and its captures in this coroutine's frame. A coroutine
// lambda reads captures through the lambda object, which therefore has to live until the inner
// routine ends.
Routine Wait(std::function<Routine()> inner) {
    co_await inner();
}

// Also suspends after its last entry, so it ends one frame later than it last writes: with two
// frames started at frame 0 it writes at 0 and 1 and finishes at 2. The tag is a copy, as a
// reference could dangle across a suspension.
Routine LogEachFrame(std::vector<std::string>* journal, std::string tag, int frames) {
    for (int i = 0; i < frames; ++i) {
        journal->push_back(tag + std::to_string(Time::frameCount()));
        co_await NextFrame();
    }
}

// Has no end of its own, so only stopping or destroying it frees the frame and sets the flag. The
// step count is one for the start plus one for each resumption.
Routine Forever(bool* destroyed, int* steps) {
    FrameSentinel sentinel{destroyed};
    for (;;) {
        ++*steps;
        co_await NextFrame();
    }
}

// Stores the frame in which the given wait ended. The target is untouched until then, so a
// starting value of -1 shows a routine that never resumed.
template <class WaitT, class... Args>
Routine ResumeFrame(long long* at, Args... args) {
    co_await WaitT(args...);
    *at = Time::frameCount();
}

Host* MakeHost(const char* name = "Host") {
    return GameObject::Create(name)->AddComponent<Host>();
}

TEST_F(RoutineFixture, EachAwaitableResumesAtItsFrame) {
    // Started between frames 1 and 2, with the game running at half speed.
    Time::SetTimeScale(0.5f);
    // Makes the current frame 1, with 1/120 s of scaled time passed, before any of the waits
    // begin.
    Frame();
    struct Case {
        const char* name;
        std::function<Routine(long long*)> make;
        long long frame;
    };
    const std::vector<Case> cases = {
        {"next frame", [](long long* at) { return ResumeFrame<NextFrame>(at); }, 2},
        {"zero seconds still waits a frame",
         [](long long* at) { return ResumeFrame<WaitForSeconds>(at, 0.0); }, 2},
        // Scaled time advances 1/120 s per frame: 0.5 s after 1/120 is reached at frame 61.
        {"scaled seconds", [](long long* at) { return ResumeFrame<WaitForSeconds>(at, 0.5); }, 61},
        {"real seconds", [](long long* at) { return ResumeFrame<WaitForSecondsRealtime>(at, 0.5); }, 31},
        {"end of frame", [](long long* at) { return ResumeFrame<WaitForEndOfFrame>(at); }, 2},
    };
    Host* host = MakeHost();
    // Sized up front because the routines keep pointers to the elements, which a growing vector
    // would invalidate.
    std::vector<long long> resumed(cases.size(), -1);
    for (size_t i = 0; i < cases.size(); ++i)
        host->StartRoutine(cases[i].make(&resumed[i]));
    // Takes the count to 71, past the latest expected frame, 61. The real-time wait ignores the
    // time scale: 0.5 s is 30 frames, so 1 + 30 = 31.
    for (int f = 0; f < 70; ++f)
        Frame();
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(resumed[i], cases[i].frame) << cases[i].name;
}

TEST_F(RoutineFixture, SecondsWaitResumesWhereAccumulatedTimeReachesIt) {
    Host* host = MakeHost();
    long long at = -1;
    host->StartRoutine(ResumeFrame<WaitForSeconds>(&at, 0.5)); // at time 0
    // Thirty float additions of 1/60 need not give exactly 0.5, yet the wait must not slip to
    // frame 31 because of rounding.
    engine.StepUntil([&] { return at >= 0; }, 100);
    EXPECT_EQ(at, 30); // 30 frames of 1/60 s
}

TEST_F(RoutineFixture, RunsSynchronouslyToFirstSuspensionThenOncePerFrameInStartOrder) {
    Host* host = MakeHost();
    RoutineHandle a = host->StartRoutine(LogEachFrame(&journal, "a", 2));
    host->StartRoutine(LogEachFrame(&journal, "b", 2));
    // Both first entries are there before any Frame call, so they were written inside
    // StartRoutine.
    EXPECT_EQ(journal, (std::vector<std::string>{"a0", "b0"}));
    EXPECT_TRUE(a.IsRunning());
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"a0", "b0", "a1", "b1"}));
    EXPECT_TRUE(a.IsRunning()); // suspended after its last line
    Frame();
    EXPECT_FALSE(a.IsRunning());
    EXPECT_EQ(journal.size(), 4u);
    EXPECT_EQ(engine.routines().Count(), 0);
}

TEST_F(RoutineFixture, EndOfFrameResumesAfterLateUpdateOfTheSameFrame) {
    Host* host = MakeHost();
    bool started = false;
    host->onUpdate = [&] {
        // Update runs every frame, but the routine must be started only in the first one.
        if (started) return;
        started = true;
        // Captures nothing and gets the journal as a parameter: the lambda is a temporary that is
        // gone when the routine resumes, while parameters are stored in the coroutine frame.
        host->StartRoutine([](std::vector<std::string>* j) -> Routine {
            co_await WaitForEndOfFrame();
            j->push_back("end " + std::to_string(Time::frameCount()));
            co_await WaitForEndOfFrame(); // asked during the end pass: the next frame's
            j->push_back("end " + std::to_string(Time::frameCount()));
        }(&journal));
    };
    host->onLateUpdate = [&] { journal.push_back("late " + std::to_string(Time::frameCount())); };
    Frame();
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"late 1", "end 1", "late 2", "end 2"}));
}

TEST_F(RoutineFixture, PredicateWaitsCheckAtOnceThenEveryFrame) {
    Host* host = MakeHost();
    bool flag = true;
    long long until = -1, whileAt = -1;
    host->StartRoutine([](bool* f, long long* at) -> Routine {
        co_await WaitUntil([f] { return *f; }); // already true: no suspension
        *at = Time::frameCount();
    }(&flag, &until));
    // No Frame has run yet, so a result of 0 proves that the wait was passed during StartRoutine.
    EXPECT_EQ(until, 0);
    host->StartRoutine([](bool* f, long long* at) -> Routine {
        co_await WaitWhile([f] { return *f; });
        *at = Time::frameCount();
    }(&flag, &whileAt));
    // Clears the flag in the Update of frame 3. A routine pass before Update would notice it only
    // in frame 4.
    host->onUpdate = [&] {
        if (Time::frameCount() == 3) flag = false;
    };
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_EQ(whileAt, 3); // the routine pass runs after Update
}

TEST_F(RoutineFixture, NestedRoutineRunsAtOnceAndItsCallerResumesWhenItEnds) {
    Host* host = MakeHost();
    auto* j = &journal;
    // The inner routine starts at frame 0, suspends twice and ends at frame 2. Its caller then
    // resumes and ends as well, which leaves no routine counted.
    host->StartRoutine(Wait([j]() -> Routine {
        j->push_back("inner start " + std::to_string(Time::frameCount()));
        co_await NextFrame();
        co_await NextFrame();
        j->push_back("inner end " + std::to_string(Time::frameCount()));
    }));
    // The outer routine continues in the frame the inner one finished; an inner routine that never
    // suspends lets its caller go straight on.
    host->StartRoutine([](std::vector<std::string>* j) -> Routine {
        co_await [](std::vector<std::string>* j) -> Routine {
            j->push_back("quick");
            co_return;
        }(j);
        j->push_back("after quick " + std::to_string(Time::frameCount()));
    }(j));
    EXPECT_EQ(journal, (std::vector<std::string>{"inner start 0", "quick", "after quick 0"}));
    for (int i = 0; i < 3; ++i)
        Frame();
    EXPECT_EQ(journal.back(), "inner end 2");
    EXPECT_EQ(engine.routines().Count(), 0);
}

TEST_F(RoutineFixture, RoutinesDieWithTheirComponentOrObject) {
    struct Case {
        const char* name;
        std::function<void(Host*)> end;
    };
    const std::vector<Case> cases = {
        {"object destroyed", [](Host* h) { GameObject::Destroy(&h->gameObject()); }},
        {"component destroyed", [](Host* h) { GameObject::Destroy(h); }},
        {"object deactivated", [](Host* h) { h->gameObject().SetActive(false); }},
        {"parent deactivated", [](Host* h) { h->transform().parent()->gameObject().SetActive(false); }},
        {"component disabled", [](Host* h) { h->SetEnabled(false); }},
        {"stopped by handle", [](Host* h) { h->StopAllRoutines(); }},
    };
    // Each round builds its own parent and child, so one way of ending cannot affect the next.
    for (const Case& c : cases) {
        GameObject* parent = GameObject::Create("Parent");
        Host* host = GameObject::Create("Child", &parent->transform())->AddComponent<Host>();
        bool destroyed = false;
        int steps = 0;
        RoutineHandle h = host->StartRoutine(Forever(&destroyed, &steps));
        Frame();
        c.end(host);
        Frame();
        EXPECT_TRUE(destroyed) << c.name;
        EXPECT_FALSE(h.IsRunning()) << c.name;
        // The start and the first Frame make two steps. The bound allows one more in the frame
        // after the ending, so it doesn't fix whether the routine still gets a turn there.
        EXPECT_LE(steps, 3) << c.name;
        // Removes what the case left behind, and the Frame after it lets the removal happen while
        // the flag and counter still exist.
        GameObject::Destroy(parent);
        Frame();
    }
}

TEST_F(RoutineFixture, StoppingDuringTheTickSkipsTheStoppedAndFreesTheRunning) {
    Host* host = MakeHost();
    bool selfDestroyed = false, laterDestroyed = false, earlierDestroyed = false;
    int earlierSteps = 0, laterSteps = 0;
    RoutineHandle earlier = host->StartRoutine(Forever(&earlierDestroyed, &earlierSteps));
    // Passed by address because they are still empty when the middle routine starts: self is
    // assigned when StartRoutine returns, and later after that. The routine reads them only after
    // its first wait, when both are set.
    RoutineHandle self, later;
    // The middle routine stops the one before it, the one after it, and itself.
    self = host->StartRoutine(
        [](Host* h, RoutineHandle* e, RoutineHandle* s, RoutineHandle* l, bool* d) -> Routine {
            FrameSentinel sentinel{d};
            co_await NextFrame();
            h->StopRoutine(*e);
            h->StopRoutine(*l);
            h->StopRoutine(*s);
            co_await NextFrame(); // the frame goes here, not while it still runs
            ADD_FAILURE() << "a stopped routine was resumed";
        }(host, &earlier, &self, &later, &selfDestroyed));
    later = host->StartRoutine(Forever(&laterDestroyed, &laterSteps));
    // Resumes in start order: earlier takes its second step, then the middle routine stops all
    // three before later gets its turn.
    Frame();
    EXPECT_TRUE(earlierDestroyed && selfDestroyed && laterDestroyed);
    EXPECT_EQ(earlierSteps, 2); // its start and this frame, before the stop
    EXPECT_EQ(laterSteps, 1);   // stopped before its turn in this frame
    Frame();
    EXPECT_EQ(engine.routines().Count(), 0);
}

// Deactivation ends the object's routines, including the one making the call. Its coroutine frame
// can't be freed while its code is running, so that has to wait for the next suspension.
TEST_F(RoutineFixture, RoutineThatDeactivatesItsOwnObjectEndsSafely) {
    Host* host = MakeHost();
    bool destroyed = false;
    bool ranOn = false;
    host->StartRoutine([](Host* h, bool* d, bool* ran) -> Routine {
        FrameSentinel sentinel{d};
        co_await NextFrame();
        h->gameObject().SetActive(false);
        *ran = true; // the code up to the next suspension still runs
        co_await NextFrame();
        ADD_FAILURE() << "resumed after its object was deactivated";
    }(host, &destroyed, &ranOn));
    // The first frame resumes the routine, which deactivates its object; the second would reach
    // ADD_FAILURE if it were resumed again.
    Frame();
    Frame();
    EXPECT_TRUE(destroyed);
    EXPECT_TRUE(ranOn);
}

TEST_F(RoutineFixture, ExceptionEndsOnlyItsRoutineAndIsLoggedWithTheComponentType) {
    LogCapture log;
    Host* host = MakeHost("Thrower");
    int steps = 0;
    bool destroyed = false;
    host->StartRoutine(Forever(&destroyed, &steps));
    // Enters the nested routine in frame 1 and throws in frame 2. The exception passes through
    // both routines but must be logged just once.
    RoutineHandle failing = host->StartRoutine([]() -> Routine {
        co_await NextFrame();
        co_await []() -> Routine { // thrown in a nested routine, it ends the caller too
            co_await NextFrame();
            throw std::runtime_error("board exploded");
        }();
        ADD_FAILURE() << "the caller went on after the exception";
    }());
    // The exception must not escape from StartRoutine into the test, and the handle returned for
    // the already ended routine must still be usable.
    RoutineHandle predicate = host->StartRoutine(
        []() -> Routine { co_await WaitUntil([]() -> bool { throw std::logic_error("bad predicate"); }); }());
    EXPECT_FALSE(predicate.IsRunning()); // the predicate threw at once, inside the routine
    for (int i = 0; i < 3; ++i)
        Frame();
    EXPECT_FALSE(failing.IsRunning());
    ASSERT_EQ(log.Count(LogLevel::Exception), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "board exploded"));
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "bad predicate"));
    for (const LogEntry& e : log.Entries()) {
        if (e.level == LogLevel::Exception) {
            // The object is named "Thrower", so a match for "Host" can only come from elsewhere,
            // namely the component's type.
            EXPECT_NE(e.stackTrace.find("Host"), std::string::npos) << e.stackTrace;
        }
    }
    // One step at the start and one in each of the three frames.
    EXPECT_EQ(steps, 4);     // the other routine kept going
    host->StopAllRoutines(); // before `destroyed` goes out of scope
}

TEST_F(RoutineFixture, ThrowingWhilePolledEndsTheRoutine) {
    LogCapture log;
    Host* host = MakeHost();
    bool armed = false;
    RoutineHandle h = host->StartRoutine([](bool* a) -> Routine {
        // False at the start and in the first frame, so the wait is really pending. The throw then
        // comes while the engine polls the predicate, not while the routine's own code is entering
        // the wait.
        co_await WaitUntil([a]() -> bool {
            if (*a) throw std::runtime_error("poll failed");
            return false;
        });
    }(&armed));
    Frame();
    armed = true;
    Frame();
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "poll failed"));
}

TEST_F(RoutineFixture, StartingOnAnInactiveObjectIsRefusedWithAnError) {
    LogCapture log;
    Host* host = MakeHost();
    host->gameObject().SetActive(false);
    bool destroyed = false;
    int steps = 0;
    // Calling Forever creates the coroutine before StartRoutine can refuse it. No step is counted,
    // so creation alone runs none of the body. The sentinel is never constructed either, so the
    // flag can't show that the frame was freed.
    RoutineHandle h = host->StartRoutine(Forever(&destroyed, &steps));
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(steps, 0); // its body never ran (and its frame was freed: the sanitizer build checks)
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot start a routine on"));
}

} // namespace
