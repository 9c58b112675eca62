#pragma once
// The process-wide publish/subscribe bus through which parts of the game that do not know each other
// exchange facts (see infra/Messages.h). It is static: there are no instances.
//
// A subscriber is an object deriving from IHandle<T> for each message type T it handles (infra/IHandle.h).
// Scene objects (components, which derive from engine::Object) and plain objects, for example ones held
// by a std::shared_ptr, can subscribe. The bus holds its subscribers weakly: subscribing never keeps an
// object alive. A plain subscriber is gone once destroyed; a scene object is gone as soon as its
// destruction has been requested. Gone subscribers are skipped and pruned on the next publish.
//
// Publish delivers synchronously, on the calling thread, to a snapshot of the registrations in
// subscription order. Handlers run outside the bus's lock, so a handler may subscribe, unsubscribe or
// publish again; a nested publish is delivered completely before the outer delivery goes on. An
// exception thrown by a handler propagates out of Publish; the later handlers miss that message.
//
// Messages are matched by their exact type (messages never derive from one another).

#include "infra/ArgumentNullError.h"
#include "infra/IHandle.h"

#include "engine/scene/Object.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

namespace tessara::Events {

class EventAggregator {
public:
    // The delivery of one message, handed to a marshal that decides where it runs.
    using DeliveryStep = std::function<void()>;
    using Marshal = std::function<void(const DeliveryStep&)>;

    EventAggregator() = delete;

    // Registers the subscriber at the end of the list unless this very object is registered already
    // (then its first position is kept). A null subscriber raises ArgumentNullError("subscriber").
    template <class T>
    static void Subscribe(T* subscriber) {
        if (!subscriber) throw ArgumentNullError("subscriber");
        SubscribeTarget(MakeTarget(subscriber));
    }
    template <class T>
    static void Subscribe(const std::shared_ptr<T>& subscriber) {
        Subscribe(subscriber.get());
    }
    static void Subscribe(std::nullptr_t) { throw ArgumentNullError("subscriber"); }

    // Removes every registration of this very object; unknown subscribers are ignored.
    // A null subscriber raises ArgumentNullError("subscriber").
    template <class T>
    static void Unsubscribe(T* subscriber) {
        if (!subscriber) throw ArgumentNullError("subscriber");
        UnsubscribeIdentity(dynamic_cast<const void*>(subscriber));
    }
    template <class T>
    static void Unsubscribe(const std::shared_ptr<T>& subscriber) {
        Unsubscribe(subscriber.get());
    }
    static void Unsubscribe(std::nullptr_t) { throw ArgumentNullError("subscriber"); }

    // Delivers the message at once to every live subscriber that handles its type.
    template <class TMessage>
    requires(!std::is_pointer_v<TMessage>) static void Publish(const TMessage& message) {
        Publish(&message, ImmediateMarshal());
    }
    // Pointer form: a null message raises ArgumentNullError("message").
    template <class TMessage>
    static void Publish(const TMessage* message) {
        Publish(message, ImmediateMarshal());
    }
    static void Publish(std::nullptr_t) { throw ArgumentNullError("message"); }

    // The internal form: the marshal receives the delivery step and runs it. A null message raises
    // ArgumentNullError("message"), an empty marshal ArgumentNullError("marshal"). A marshal that keeps the
    // step to run it later must keep the message alive until then.
    template <class TMessage>
    static void Publish(const TMessage* message, const Marshal& marshal) {
        if (!message) throw ArgumentNullError("message");
        if (!marshal) throw ArgumentNullError("marshal");
        PublishErased(std::type_index(typeid(TMessage)), message, marshal);
    }

    // The only marshal in use: runs the delivery step at once on the calling thread.
    static const Marshal& ImmediateMarshal();

    // True when some live registration handles this message type.
    template <class TMessage>
    static bool HandlerExistsFor() {
        return HandlerExistsFor(std::type_index(typeid(TMessage)));
    }
    static bool HandlerExistsFor(std::type_index messageType);

    // Logs one line per registration: ">>>" + the subscriber (type name and hash code, or "Dead") +
    // ". Methods: " + a blank and the name of the handler operation for each handled message type.
    static void DevPrintHandlers();

    // Registrations currently held, gone ones included until they are pruned (diagnostics and tests).
    static int RegistrationCount();

private:
    class WeakEventHandler;
    struct State;
    static State& Bus();

    // What the bus learns about a subscriber when it registers it; it keeps no strong reference to it.
    struct Target {
        const void* identity = nullptr;                       // the whole object, for identity comparison
        IHandle<>* handler = nullptr;                         // its handler interfaces, when it has any
        std::weak_ptr<const int> handlerLife;                 // expires with a plain subscriber
        std::shared_ptr<const engine::LifeRecord> sceneLife;  // set for scene objects
        std::type_index type = std::type_index(typeid(void)); // its run-time type, for diagnostics
    };

    template <class T>
    static Target MakeTarget(T* subscriber) {
        static_assert(std::is_polymorphic_v<T>,
                      "A bus subscriber must derive from Events::IHandle<...> or engine::Object.");
        Target t;
        t.identity = dynamic_cast<const void*>(subscriber);
        t.type = std::type_index(typeid(*subscriber));
        t.handler = dynamic_cast<IHandle<>*>(subscriber);
        if (t.handler) t.handlerLife = t.handler->LifeToken();
        if (auto* object = dynamic_cast<const engine::Object*>(subscriber)) t.sceneLife = object->Life();
        if (!t.handler && !t.sceneLife)
            throw std::invalid_argument("A bus subscriber must derive from Events::IHandle<...> or "
                                        "engine::Object, otherwise its end cannot be detected.");
        return t;
    }

    static void SubscribeTarget(const Target& target);
    static void UnsubscribeIdentity(const void* identity);
    static void PublishErased(std::type_index messageType, const void* message, const Marshal& marshal);
};

} // namespace tessara::Events
