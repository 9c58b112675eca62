/*
 * Drives a process-wide publish/subscribe bus through its static calls, so a registration outlives
 * the test that made it unless it is removed. Listeners write each delivery into one journal of
 * strings, and comparing that journal shows who was called, with which message and in what order.
 * Sub registers a listener and notes it, and TearDown takes those registrations out again. Tests
 * that call Subscribe directly either unsubscribe or end with a publish that prunes the dead
 * entry. Counts are compared with a value read beforehand, so entries from elsewhere do not
 * matter.
 */
#include "infra/EventAggregator.h"
#include "infra/Messages.h"

#include "engine/Engine.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

using namespace tessara::Events;

namespace {

// Message types of these tests only, so registrations made elsewhere in the test binary never interfere.
struct PingMessage {
    int value = 0;
};
struct PongMessage {
    std::string text;
};
// No subscriber here implements IHandle for this type, so publishing it shows what happens when
// nobody wants a message.
struct UnhandledMessage {};

using Journal = std::vector<std::string>;

// A plain subscriber handling both test messages; each delivery is noted in a shared journal, and an
// optional action runs inside the Ping handler.
struct Listener : IHandle<PingMessage>, IHandle<PongMessage> {
    Listener(Journal& j, std::string n) : journal(&j), name(std::move(n)) {}
    void Handle(const PingMessage& m) override {
        journal->push_back(name + ":ping" + std::to_string(m.value));
        // The journal entry is written before the action runs, so whatever the action causes
        // appears after it. The check is needed because calling an empty std::function throws
        // std::bad_function_call.
        if (onPing) onPing();
    }
    void Handle(const PongMessage& m) override { journal->push_back(name + ":pong" + m.text); }
    // Not owned. A copied listener keeps writing to the same journal, which
    // CopiedSubscriberHandlesForItself relies on.
    Journal* journal;
    std::string name;
    // Empty unless a test sets it. Tests use it to unsubscribe, subscribe, publish or throw in the
    // middle of a delivery.
    std::function<void()> onPing;
};

// A scene subscriber: a component handling Ping.
struct PingComponent : engine::Component, IHandle<PingMessage> {
    void Handle(const PingMessage&) override { ++received; }
    int received = 0;
};

struct EventAggregatorTest : ::testing::Test {
    // Runs before the fixture's members are destroyed, so the noted pointers still point at live
    // listeners. A listener noted twice, or already unsubscribed by its test, does no harm because
    // the bus ignores unknown subscribers.
    void TearDown() override {
        for (auto* l : subscribed)
            EventAggregator::Unsubscribe(l);
    }
    // Creates a listener without subscribing it, so a test can choose a subscription order that
    // differs from the creation order. The fixture's share also keeps it alive when the test holds
    // just a temporary, as in Sub(Make("a")).
    std::shared_ptr<Listener> Make(const std::string& name) {
        auto l = std::make_shared<Listener>(journal, name);
        listeners.push_back(l);
        return l;
    }
    // Subscribes and keeps the listener alive until the registration is removed again.
    void Sub(const std::shared_ptr<Listener>& l) {
        listeners.push_back(l);
        EventAggregator::Subscribe(l);
        subscribed.push_back(l.get());
    }
    // Declared before the listeners and therefore destroyed after them, so their journal pointer
    // stays valid for their whole life.
    Journal journal;
    std::vector<std::shared_ptr<Listener>> listeners;
    // Non-owning; the shares in listeners keep these pointers valid until TearDown has used them.
    std::vector<Listener*> subscribed;
};

TEST_F(EventAggregatorTest, MessageWithoutHandlerIsDroppedSilently) {
    // One listener is registered so that the bus is not empty: the message is dropped because its
    // type has no handler, and the listener must stay untouched.
    Sub(Make("a"));
    EXPECT_FALSE(EventAggregator::HandlerExistsFor<UnhandledMessage>());
    EXPECT_NO_THROW(EventAggregator::Publish(UnhandledMessage{}));
    EXPECT_TRUE(journal.empty());
}

TEST_F(EventAggregatorTest, EachSubscriberGetsOnlyItsOwnTypesInSubscriptionOrder) {
    auto a = Make("a"), b = Make("b");
    // b is subscribed before a although a was created first. The expected b, a order can thus come
    // from the subscription order alone, not from creation or names.
    Sub(b);
    Sub(a);
    EXPECT_TRUE(EventAggregator::HandlerExistsFor<PingMessage>());
    EXPECT_TRUE(EventAggregator::HandlerExistsFor<PongMessage>());
    EventAggregator::Publish(PingMessage{1});
    EventAggregator::Publish(PongMessage{"x"});
    EventAggregator::Publish(UnhandledMessage{});
    EXPECT_EQ(journal, (Journal{"b:ping1", "a:ping1", "b:pongx", "a:pongx"}));
}

TEST_F(EventAggregatorTest, SubscribingTwiceKeepsOneRegistrationAtTheFirstPosition) {
    auto a = Make("a"), b = Make("b");
    const int before = EventAggregator::RegistrationCount();
    Sub(a);
    Sub(b);
    // The second subscription of a must change nothing: three calls for two listeners give before
    // + 2, and the journal reads a, b. Had a been moved to the end, it would read b, a.
    Sub(a);
    EXPECT_EQ(EventAggregator::RegistrationCount(), before + 2);
    EventAggregator::Publish(PingMessage{});
    EXPECT_EQ(journal, (Journal{"a:ping0", "b:ping0"}));

    // One call undoes both subscriptions of a, because they share a single registration.
    EventAggregator::Unsubscribe(a);
    EXPECT_EQ(EventAggregator::RegistrationCount(), before + 1);
    journal.clear();
    EventAggregator::Publish(PingMessage{});
    EXPECT_EQ(journal, (Journal{"b:ping0"}));

    // Unknown subscribers are ignored.
    EXPECT_NO_THROW(EventAggregator::Unsubscribe(a));
}

TEST_F(EventAggregatorTest, EmptyArgumentsNameTheArgument) {
    auto a = Make("a");
    PingMessage ping;
    // Typed null pointers are tested beside the nullptr literal because the literal has its own
    // type and can select a different overload.
    const PingMessage* noMessage = nullptr;
    Listener* noListener = nullptr;
    struct Case {
        const char* name;
        std::function<void()> call;
        const char* argument;
    };
    // In the two marshal cases one argument is valid and the other empty, so the reported name
    // shows which of them was rejected.
    const std::vector<Case> cases = {
        {"publish null", [] { EventAggregator::Publish(nullptr); }, "message"},
        {"publish null pointer", [&] { EventAggregator::Publish(noMessage); }, "message"},
        {"null message with marshal",
         [&] { EventAggregator::Publish(noMessage, EventAggregator::ImmediateMarshal()); }, "message"},
        {"empty marshal", [&] { EventAggregator::Publish(&ping, EventAggregator::Marshal{}); }, "marshal"},
        {"subscribe null", [] { EventAggregator::Subscribe(nullptr); }, "subscriber"},
        {"subscribe null pointer", [&] { EventAggregator::Subscribe(noListener); }, "subscriber"},
        {"unsubscribe null", [] { EventAggregator::Unsubscribe(nullptr); }, "subscriber"},
        {"unsubscribe empty shared", [] { EventAggregator::Unsubscribe(std::shared_ptr<Listener>()); },
         "subscriber"},
    };
    for (const auto& c : cases) {
        try {
            c.call();
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << c.name << ": no failure raised";
        } catch (const ArgumentNullError& e) {
            EXPECT_EQ(e.ParameterName(), c.argument) << c.name;
            // The name has to appear in the readable text as well, not just in the accessor.
            EXPECT_NE(std::string(e.what()).find(c.argument), std::string::npos) << c.name;
        }
    }
}

TEST_F(EventAggregatorTest, DestroyedPlainSubscriberIsSkippedAndPruned) {
    auto a = Make("a");
    Sub(a);
    // Read after a is registered, so it stands for the live entries that must remain: the count
    // goes to before + 1 and back to before.
    const int before = EventAggregator::RegistrationCount();
    {
        // Subscribed directly rather than through Sub, whose extra share would keep the listener
        // alive past this block.
        auto gone = std::make_shared<Listener>(journal, "gone");
        EventAggregator::Subscribe(gone);
        EXPECT_EQ(EventAggregator::RegistrationCount(), before + 1);
    } // the bus did not keep it alive
    // Delivery passes over the dead entry, still reaches a, and removes the dead one on the way.
    EventAggregator::Publish(PingMessage{});
    EXPECT_EQ(journal, (Journal{"a:ping0"}));
    EXPECT_EQ(EventAggregator::RegistrationCount(), before);
}

// Plain controllers subscribe in their own constructors.
struct SelfSubscriber : IHandle<PingMessage> {
    // Passes a raw pointer, since no shared_ptr to the object need exist. The IHandle base is
    // already constructed when the constructor body runs. There is no matching call in a
    // destructor: the bus itself has to notice that the object has ended.
    SelfSubscriber() { EventAggregator::Subscribe(this); }
    void Handle(const PingMessage&) override { ++received; }
    int received = 0;
};

TEST_F(EventAggregatorTest, SubscribingFromTheConstructorWorksAndEndsWithTheObject) {
    const int before = EventAggregator::RegistrationCount();
    {
        SelfSubscriber controller;
        EventAggregator::Publish(PingMessage{});
        EXPECT_EQ(controller.received, 1);
    }
    // The object counts as gone as soon as its scope closes. The count is compared after one more
    // publish, because delivery is what removes dead registrations.
    EXPECT_FALSE(EventAggregator::HandlerExistsFor<PingMessage>());
    EventAggregator::Publish(PingMessage{});
    EXPECT_EQ(EventAggregator::RegistrationCount(), before);
}

TEST_F(EventAggregatorTest, NewSubscriberAtAGoneSubscribersAddressIsRegistered) {
    // Raw storage, aligned for the type, lets two objects live one after the other at exactly the
    // same address.
    alignas(SelfSubscriber) unsigned char memory[sizeof(SelfSubscriber)];
    auto* first = new (memory) SelfSubscriber;
    first->~SelfSubscriber(); // gone, but its registration is not pruned yet
    // A bus that compared addresses alone would take this for a repeat of the first subscription
    // and drop it. The received count of 1 shows that the new object has a registration of its
    // own.
    auto* second = new (memory) SelfSubscriber;
    EventAggregator::Publish(PingMessage{});
    EXPECT_EQ(second->received, 1);
    // Unsubscribed while still alive, then destroyed by an explicit call because placement new has
    // no matching delete here.
    EventAggregator::Unsubscribe(second);
    second->~SelfSubscriber();
}

TEST_F(EventAggregatorTest, DestroyedSceneObjectCountsAsGoneAtOnceAndIsPruned) {
    engine::EngineConfig config;
    config.inMemorySettings = true;
    engine::Engine engine(config);
    auto* object = engine::GameObject::Create("Subscriber");
    auto* component = object->AddComponent<PingComponent>();
    EventAggregator::Subscribe(component);
    EventAggregator::Publish(PingMessage{});
    EXPECT_EQ(component->received, 1);
    // Includes the component's registration, so withIt - 1 is the count once it has been pruned.
    const int withIt = EventAggregator::RegistrationCount();

    // Destruction takes effect at the end of the frame, but the request alone makes it gone.
    engine::GameObject::Destroy(object);
    EXPECT_FALSE(EventAggregator::HandlerExistsFor<PingMessage>());
    // The component may still be read after this, since no frame has ended and its memory is still
    // there. Its count stays at 1, and the publish prunes the registration.
    EventAggregator::Publish(PingMessage{});
    EXPECT_EQ(component->received, 1);
    EXPECT_EQ(EventAggregator::RegistrationCount(), withIt - 1);

    // Once the memory is gone too, publishing still finds nothing to call.
    auto* second = engine::GameObject::Create("Second")->AddComponent<PingComponent>();
    EventAggregator::Subscribe(second);
    engine::GameObject::Destroy(&second->gameObject());
    // Finishing the frame carries out the destruction, so the publish below meets a registration
    // whose component no longer exists. The second subscription had raised the count to withIt,
    // and pruning brings it back to withIt - 1.
    engine.Step(1.0f / 60);
    EXPECT_NO_THROW(EventAggregator::Publish(PingMessage{}));
    EXPECT_EQ(EventAggregator::RegistrationCount(), withIt - 1);
}

TEST_F(EventAggregatorTest, HandlerUnsubscribingItselfLetsLaterHandlersRun) {
    auto a = Make("a"), b = Make("b");
    Sub(a);
    Sub(b);
    // Captures a by reference. A copy of the shared_ptr stored inside the listener's own action
    // would make the listener own itself and never be freed.
    a->onPing = [&] { EventAggregator::Unsubscribe(a); };
    EventAggregator::Publish(PingMessage{1});
    EventAggregator::Publish(PingMessage{2});
    // Removing a during the first message must not make the loop skip b, so b gets both messages
    // and a just the first.
    EXPECT_EQ(journal, (Journal{"a:ping1", "b:ping1", "b:ping2"}));
}

TEST_F(EventAggregatorTest, NestedPublishIsDeliveredBeforeTheNextHandler) {
    auto a = Make("a"), b = Make("b");
    Sub(a);
    Sub(b);
    // The inner message goes to all its handlers, a included, before the outer delivery moves on
    // to b. That gives a:ping0, a:pong!, b:pong! and lastly b:ping0.
    a->onPing = [] { EventAggregator::Publish(PongMessage{"!"}); };
    EventAggregator::Publish(PingMessage{});
    EXPECT_EQ(journal, (Journal{"a:ping0", "a:pong!", "b:pong!", "b:ping0"}));
}

TEST_F(EventAggregatorTest, SubscriberAddedDuringDeliveryGetsOnlyLaterMessages) {
    auto a = Make("a"), late = Make("late");
    Sub(a);
    // Subscribes late while message 1 is being delivered. That delivery does not reach it, and its
    // first entry is for message 2, after a's.
    a->onPing = [&] {
        Sub(late);
        a->onPing = nullptr;
    };
    EventAggregator::Publish(PingMessage{1});
    EventAggregator::Publish(PingMessage{2});
    EXPECT_EQ(journal, (Journal{"a:ping1", "a:ping2", "late:ping2"}));
}

TEST_F(EventAggregatorTest, HandlerFailurePropagatesAndSkipsTheRestWithoutPruning) {
    auto a = Make("a"), b = Make("b");
    Sub(a);
    auto gone = std::make_shared<Listener>(journal, "gone");
    // The dead entry sits between a and b, so the delivery that fails in a ends before reaching
    // either of them. It is registered directly because Sub would keep it alive.
    EventAggregator::Subscribe(gone);
    gone.reset();
    Sub(b);
    a->onPing = [] { throw std::runtime_error("boom"); };
    // Still counts the dead entry. The failed publish leaves it in place, and the next one that
    // runs to its end removes it, giving before - 1.
    const int before = EventAggregator::RegistrationCount();
    EXPECT_THROW(EventAggregator::Publish(PingMessage{}), std::runtime_error);
    EXPECT_EQ(journal, (Journal{"a:ping0"}));
    EXPECT_EQ(EventAggregator::RegistrationCount(), before);

    a->onPing = nullptr;
    EventAggregator::Publish(PingMessage{});
    EXPECT_EQ(EventAggregator::RegistrationCount(), before - 1);
}

TEST_F(EventAggregatorTest, MarshalDecidesWhenDeliveryRuns) {
    Sub(Make("a"));
    EventAggregator::DeliveryStep held;
    PingMessage ping{7};
    // The marshal receives the delivery as a callable and may run it at once or later. Here it
    // just stores it, so the journal stays empty until held is called. The message is passed by
    // address, and ping remains in scope until then.
    EventAggregator::Publish(&ping, [&](const EventAggregator::DeliveryStep& step) { held = step; });
    EXPECT_TRUE(journal.empty());
    // Stops the test here if nothing was stored, since calling an empty step would throw.
    ASSERT_TRUE(held);
    held();
    EXPECT_EQ(journal, (Journal{"a:ping7"}));
}

TEST_F(EventAggregatorTest, CopiedSubscriberHandlesForItself) {
    auto a = Make("a");
    auto copy = std::make_shared<Listener>(*a);
    // Renamed after copying so the journal can tell the two apart: a:ping0 would mean that
    // delivery had reached the original, which is not subscribed.
    copy->name = "copy";
    Sub(copy);
    EventAggregator::Publish(PingMessage{});
    EXPECT_EQ(journal, (Journal{"copy:ping0"}));
}

TEST_F(EventAggregatorTest, DevPrintHandlersDescribesLiveAndDeadSubscribers) {
    auto a = Make("a");
    Sub(a);
    auto gone = std::make_shared<Listener>(journal, "gone");
    EventAggregator::Subscribe(gone);
    gone.reset();
    engine::LogCapture log;
    EventAggregator::DevPrintHandlers();
    // Handled types are listed in the order of Listener's bases. A dead subscriber loses its type
    // name, printed as Dead, but its method list is still expected in full.
    const std::string methods = ". Methods:  Handle((anonymous namespace)::PingMessage) "
                                "Handle((anonymous namespace)::PongMessage)";
    EXPECT_TRUE(log.Contains(">>>(anonymous namespace)::Listener ")) << log.Entries().size();
    EXPECT_TRUE(log.Contains(methods));
    EXPECT_TRUE(log.Contains(">>>Dead" + methods));
    EventAggregator::Publish(PingMessage{}); // prunes the dead one
}

TEST(EventAggregatorMessages, CarryTheirFieldsWithNeutralDefaults) {
    LineClearedMessage cleared;
    EXPECT_EQ(cleared.board, nullptr);
    EXPECT_EQ(cleared.tilesAmount + cleared.lineTilesAmount + cleared.streak, 0);
    // A default message carries the enumerator with value 0; the next two lines pin the numbers of
    // the others.
    EXPECT_EQ(static_cast<int>(BoosterUsedMessage{}.type), 0);
    EXPECT_EQ(static_cast<int>(tessara::BoosterType::Detonator), 1);
    EXPECT_EQ(static_cast<int>(tessara::BoosterType::Undo), 2);
    EXPECT_FALSE(StartSessionMessage{}.isTutorial);
}

} // namespace
