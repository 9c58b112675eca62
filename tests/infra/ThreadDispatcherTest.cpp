// The main-thread queue: actions queued from another thread run on the main thread, in order, and
// never in the frame that queued them.

#include "infra/ThreadDispatcher.h"

#include "engine/Engine.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

struct ThreadDispatcherTest : ::testing::Test {
    static engine::EngineConfig Config() {
        engine::EngineConfig c;
        c.inMemorySettings = true;
        return c;
    }
    engine::Engine engine{Config()};
    void Frame() { engine.Step(1.0f / 60); }
};

TEST_F(ThreadDispatcherTest, ActionsFromAnotherThreadRunOnTheMainThreadInALaterFrame) {
    tessara::ThreadDispatcher::Initialize();
    Frame();
    const std::thread::id mainThread = std::this_thread::get_id();
    // A plain vector is enough because the actions are meant to run on the main thread, which is
    // also the one that reads it.
    std::vector<int> order;
    // Atomic because an action run on the wrong thread would increment it there.
    std::atomic<int> offMain{0};
    std::thread worker([&] {
        // Each action copies i, since the loop variable has moved on or ended by the time the
        // action runs.
        for (int i = 0; i < 200; ++i)
            tessara::ThreadDispatcher::Enqueue([&, i] {
                if (std::this_thread::get_id() != mainThread) ++offMain;
                order.push_back(i);
            });
    });
    // Joining first makes sure that all 200 actions are queued before the count is read.
    worker.join();
    EXPECT_EQ(tessara::ThreadDispatcher::Pending(), 200u);
    EXPECT_TRUE(order.empty()) << "nothing runs on the queuing thread";
    Frame(); // taken at the end of this frame
    EXPECT_TRUE(order.empty());
    Frame();
    ASSERT_EQ(order.size(), 200u);
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(order[static_cast<std::size_t>(i)], i);
    EXPECT_EQ(offMain, 0);
    EXPECT_EQ(tessara::ThreadDispatcher::Pending(), 0u);
}

TEST_F(ThreadDispatcherTest, AnActionQueuedByAnActionWaitsAndAFailingOneSpoilsNothing) {
    tessara::ThreadDispatcher::Initialize();
    int ran = 0;
    // Queued ahead of the counting action, so its exception would keep that one from running if it
    // were not contained.
    tessara::ThreadDispatcher::Enqueue([] { throw std::runtime_error("broken handler"); });
    tessara::ThreadDispatcher::Enqueue([&] {
        ++ran;
        tessara::ThreadDispatcher::Enqueue([&] { ++ran; });
    });
    // The first frame takes the queue and the second runs it, giving 1. The inner action is queued
    // during the second frame and runs in the third, giving 2.
    Frame();
    Frame();
    EXPECT_EQ(ran, 1);
    Frame();
    EXPECT_EQ(ran, 2);
}

} // namespace
