/*
 * Exercises Event through both ways of subscribing: Add binds a handler to a component, and
 * Connect returns a Connection whose lifetime or Disconnect ends the subscription. Handlers append
 * strings to the fixture's list, so comparing it with an expected vector checks which handlers ran
 * and in what order. Several tests change the subscriptions from inside a running handler, where a
 * raise is still walking them. Two others capture the log to see how a throwing handler is
 * reported and whether its owner is named.
 */
#include "engine/scene/Event.h"

#include "engine/Engine.h"
#include "engine/platform/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;

namespace {

struct Listener : Component {};

struct EventTest : ::testing::Test {
    static EngineConfig Config() {
        EngineConfig c;
        c.inMemorySettings = true;
        return c;
    }
    // Members are destroyed in reverse order, so the event goes before the engine whose world
    // holds the owners of its handlers.
    Engine engine{Config()};
    Event<int> event;
    std::vector<std::string> heard;

    // The name ends up on the game object and later appears in the logged trace of a throwing
    // handler. The returned pointer is good only until that object is destroyed.
    Listener* MakeListener(const std::string& name) {
        return GameObject::Create(name)->AddComponent<Listener>();
    }
};

TEST_F(EventTest, OwnerBoundHandlersStopWhenTheOwnerIsDestroyed) {
    Listener* a = MakeListener("a");
    Listener* b = MakeListener("b");
    event.Add(*a, [&](int v) { heard.push_back("a" + std::to_string(v)); });
    event.Add(*b, [&](int v) { heard.push_back("b" + std::to_string(v)); });
    event.Invoke(1);
    // Takes the component down with its object, so from here on a must not be used. Raise 2
    // reaches b alone and the count falls from 2 to 1.
    engine.world().DestroyImmediate(&a->gameObject());
    event.Invoke(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"a1", "b1", "b2"}));
    EXPECT_EQ(event.Count(), 1);
}

TEST_F(EventTest, ConnectionEndsTheSubscriptionWhenItGoesOutOfScope) {
    Connection kept = event.Connect([&](int v) { heard.push_back("kept" + std::to_string(v)); });
    {
        Connection scoped = event.Connect([&](int v) { heard.push_back("scoped" + std::to_string(v)); });
        event.Invoke(1);
    }
    event.Invoke(2);
    // The move hands the subscription over: kept3 is still heard through moved, and the emptied
    // kept ends nothing when it is destroyed later.
    Connection moved = std::move(kept);
    EXPECT_FALSE(kept.Connected());
    EXPECT_TRUE(moved.Connected());
    event.Invoke(3);
    moved.Disconnect();
    event.Invoke(4);
    EXPECT_EQ(heard, (std::vector<std::string>{"kept1", "scoped1", "kept2", "kept3"}));
    EXPECT_TRUE(event.Empty());
}

TEST_F(EventTest, ConnectionMayOutliveItsEvent) {
    Connection c;
    {
        // Destroyed at the closing brace while c still refers to a subscription in it.
        Event<> shortLived;
        c = shortLived.Connect([] {});
    }
    c.Disconnect(); // must not touch the destroyed event
    EXPECT_FALSE(c.Connected());
}

TEST_F(EventTest, HandlersRemovedWhileRaisingAreNotCalledLaterInThatRaise) {
    Connection second;
    // Capturing first inside its own initialiser works because the handler runs only at Invoke,
    // when both first and second have been assigned.
    Connection first = event.Connect([&](int) {
        heard.push_back("first");
        second.Disconnect();
        first.Disconnect(); // the running handler may end itself
    });
    second = event.Connect([&](int) { heard.push_back("second"); });
    Connection third = event.Connect([&](int) { heard.push_back("third"); });
    event.Invoke(0);
    event.Invoke(0);
    // Raise one runs first, which removes second and itself, then goes on to third. Raise two
    // finds third alone.
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "third", "third"}));
}

TEST_F(EventTest, OwnerDestroyedWhileRaisingIsNotCalledAgain) {
    // The Ref tests false once its listener is destroyed. On the second raise the killer runs
    // again, and with a plain pointer it would reach into a dead object.
    Ref<Listener> victim = MakeListener("victim");
    event.Add(*MakeListener("killer"), [&](int) {
        heard.push_back("killer");
        if (victim) engine.world().DestroyImmediate(&victim->gameObject());
    });
    event.Add(*victim, [&](int) { heard.push_back("victim"); });
    event.Invoke(0);
    event.Invoke(0);
    EXPECT_EQ(heard, (std::vector<std::string>{"killer", "killer"}));
}

TEST_F(EventTest, HandlersAddedWhileRaisingRunFromTheNextRaise) {
    // Holds the connections, since a discarded one would end its subscription at once. The
    // handlers added in raise 1 must stay silent until raise 2.
    std::vector<Connection> added;
    Connection adder = event.Connect([&](int v) {
        heard.push_back("adder" + std::to_string(v));
        // Enough additions to move a vector's storage if they went into the list being walked.
        for (int i = 0; i < 8 && v == 1; ++i)
            added.push_back(event.Connect(
                [&, i](int w) { heard.push_back(std::to_string(i) + "@" + std::to_string(w)); }));
    });
    event.Invoke(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"adder1"}));
    heard.clear();
    event.Invoke(2);
    // The adder plus the eight handlers from raise 1. They run in the order they were added, so
    // 7@2 comes last.
    ASSERT_EQ(heard.size(), 9u);
    EXPECT_EQ(heard.front(), "adder2");
    EXPECT_EQ(heard.back(), "7@2");
}

TEST_F(EventTest, ClearWhileRaisingStopsTheRest) {
    Connection a = event.Connect([&](int) {
        heard.push_back("a");
        // Empties the list while its first handler is running: b is skipped in this raise, and the
        // next raise finds nobody.
        event.Clear();
    });
    Connection b = event.Connect([&](int) { heard.push_back("b"); });
    event.Invoke(0);
    event.Invoke(0);
    EXPECT_EQ(heard, (std::vector<std::string>{"a"}));
}

TEST_F(EventTest, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
    LogCapture log;
    Listener* bad = MakeListener("bad");
    event.Add(*bad, [](int) { throw std::runtime_error("boom in handler"); });
    // An int is not a std::exception, so there is no text to log and a fixed message stands in.
    // With no owner either, the trace stays the plain line.
    Connection unnamed = event.Connect([](int) { throw 42; });
    Connection good = event.Connect([&](int v) { heard.push_back("good" + std::to_string(v)); });
    event.Invoke(7);
    EXPECT_EQ(heard, (std::vector<std::string>{"good7"}));
    ASSERT_EQ(log.Count(LogLevel::Exception), 2);
    EXPECT_EQ(log.Entries()[0].message, "boom in handler");
    EXPECT_NE(log.Entries()[0].stackTrace.find("Listener event handler (bad)"), std::string::npos);
    EXPECT_EQ(log.Entries()[1].message, "unknown exception");
    EXPECT_EQ(log.Entries()[1].stackTrace, "at event handler");
}

TEST_F(EventTest, AHandlerThatDestroysItsOwnerAndThrowsIsLoggedWithoutItsOwner) {
    LogCapture log;
    Listener* doomed = MakeListener("doomed");
    event.Add(*doomed, [&](int) {
        // The owner is gone before the throw, so its name can't be read when the exception is
        // logged. The handler must use nothing of doomed after this call.
        engine.world().DestroyImmediate(&doomed->gameObject());
        throw std::runtime_error("after the end");
    });
    event.Invoke(0);
    ASSERT_EQ(log.Count(LogLevel::Exception), 1);
    EXPECT_EQ(log.Entries()[0].stackTrace, "at event handler");
    EXPECT_TRUE(event.Empty());
}

TEST_F(EventTest, NestedRaisesSeeTheSameHandlers) {
    Connection outer = event.Connect([&](int v) {
        heard.push_back("outer" + std::to_string(v));
        // The test on v stops the recursion after one level. The nested raise runs to its end
        // first, which puts outer1 and inner1 ahead of inner0.
        if (v == 0) event.Invoke(1);
    });
    Connection inner = event.Connect([&](int v) { heard.push_back("inner" + std::to_string(v)); });
    event.Invoke(0);
    EXPECT_EQ(heard, (std::vector<std::string>{"outer0", "outer1", "inner1", "inner0"}));
}

} // namespace
