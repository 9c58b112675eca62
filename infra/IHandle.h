#pragma once
// The handler interfaces of the message bus.
//
// IHandle<> is the empty marker every subscriber shares; IHandle<TMessage> adds one Handle operation for
// one message type. A subscriber class derives from one IHandle<T> per message type it wants:
//
//     class GameManager : public engine::Component,
//                         public Events::IHandle<Events::StartSessionMessage>,
//                         public Events::IHandle<Events::EndSessionMessage> { ... };
//
// How the bus learns the handled types: the marker is a virtual base, so it is built first and exists
// once per subscriber; each IHandle<T> base then records a slot (T, how to call its Handle) in it while
// the subscriber is being constructed. The bus copies that slot table once when it registers the
// subscriber, so no type list has to be kept anywhere by hand.
//
// The marker also owns a small life token that dies with the subscriber. The bus keeps only a weak view
// of it, which is how a plain (non-scene) subscriber is known to be gone without its lifetime being
// extended.

#include <memory>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace tessara::Events {

template <class... TMessage>
class IHandle;

// The marker interface shared by all subscribers.
template <>
class IHandle<> {
public:
    // One handled message type and the way to call its Handle operation on this subscriber.
    struct HandlerSlot {
        std::type_index messageType;
        void* target;                                      // the IHandle<T> base of this subscriber
        void (*invoke)(void* target, const void* message); // calls target->Handle(*message)
    };

    virtual ~IHandle() = default;

    const std::vector<HandlerSlot>& HandlerSlots() const { return slots_; }
    // Expires when this subscriber is destroyed.
    std::weak_ptr<const int> LifeToken() const { return life_; }

protected:
    IHandle() = default;
    // A copy is a new subscriber: its IHandle<T> bases record their own slots and it gets its own token.
    IHandle(const IHandle&) {}
    IHandle& operator=(const IHandle&) { return *this; }

    void AddSlot(const HandlerSlot& slot) { slots_.push_back(slot); }

private:
    template <class... T>
    friend class IHandle;

    std::vector<HandlerSlot> slots_;
    std::shared_ptr<const int> life_ = std::make_shared<const int>(0);
};

// Implemented once per message type a subscriber handles. Handlers must not keep the message.
template <class TMessage>
class IHandle<TMessage> : public virtual IHandle<> {
public:
    virtual void Handle(const TMessage& message) = 0;

protected:
    IHandle() { Record(); }
    IHandle(const IHandle&) : IHandle<>() { Record(); }
    IHandle& operator=(const IHandle&) { return *this; }

private:
    void Record() { AddSlot({std::type_index(typeid(TMessage)), static_cast<void*>(this), &Invoke}); }
    static void Invoke(void* target, const void* message) {
        static_cast<IHandle*>(target)->Handle(*static_cast<const TMessage*>(message));
    }
};

} // namespace tessara::Events
