#include "infra/EventAggregator.h"

#include "engine/platform/Log.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

namespace tessara::Events {

// One registration: a weak view of the subscriber and its message type -> Handle table, copied once from
// the subscriber's IHandle slots when the registration is made.
class EventAggregator::WeakEventHandler {
public:
    explicit WeakEventHandler(const Target& target) : target_(target) {
        if (target.handler) supportedHandlers_ = target.handler->HandlerSlots();
    }

    bool IsDead() const {
        if (target_.handler && target_.handlerLife.expired()) return true;
        if (target_.sceneLife && (!target_.sceneLife->alive || target_.sceneLife->destroyPending))
            return true;
        return false;
    }

    bool Matches(const void* identity) const { return target_.identity == identity; }

    bool Handles(std::type_index messageType) const {
        return std::any_of(supportedHandlers_.begin(), supportedHandlers_.end(),
                           [&](const IHandle<>::HandlerSlot& s) { return s.messageType == messageType; });
    }

    // Calls every handler for the type; false (and nothing called) when the subscriber is gone.
    bool Handle(std::type_index messageType, const void* message) const {
        if (IsDead()) return false;
        for (const auto& slot : supportedHandlers_)
            if (slot.messageType == messageType) slot.invoke(slot.target, message);
        return true;
    }

    std::string GetGameObjectName() const {
        if (IsDead()) return "Dead";
        return engine::DemangledName(target_.type.name()) + " " +
               std::to_string(std::hash<const void*>{}(target_.identity));
    }

    std::string MethodNames() const {
        std::string names;
        for (const auto& slot : supportedHandlers_)
            names += " Handle(" + engine::DemangledName(slot.messageType.name()) + ")";
        return names;
    }

private:
    Target target_;
    std::vector<IHandle<>::HandlerSlot> supportedHandlers_;
};

// The bus's single state: the registrations in subscription order and the one lock that guards them.
struct EventAggregator::State {
    std::recursive_mutex lock;
    std::vector<std::shared_ptr<WeakEventHandler>> handlers;
};

EventAggregator::State& EventAggregator::Bus() {
    static State state;
    return state;
}

const EventAggregator::Marshal& EventAggregator::ImmediateMarshal() {
    static const Marshal immediate = [](const DeliveryStep& step) { step(); };
    return immediate;
}

void EventAggregator::SubscribeTarget(const Target& target) {
    State& bus = Bus();
    std::lock_guard guard(bus.lock);
    // A gone subscriber's memory may now hold this new one: its stale registration must not count.
    std::erase_if(bus.handlers, [&](const auto& h) { return h->Matches(target.identity) && h->IsDead(); });
    for (const auto& h : bus.handlers)
        if (h->Matches(target.identity)) return;
    bus.handlers.push_back(std::make_shared<WeakEventHandler>(target));
}

void EventAggregator::UnsubscribeIdentity(const void* identity) {
    State& bus = Bus();
    std::lock_guard guard(bus.lock);
    std::erase_if(bus.handlers, [&](const auto& h) { return h->Matches(identity); });
}

void EventAggregator::PublishErased(std::type_index messageType, const void* message,
                                    const Marshal& marshal) {
    State& bus = Bus();
    std::vector<std::shared_ptr<WeakEventHandler>> snapshot;
    {
        std::lock_guard guard(bus.lock);
        snapshot = bus.handlers;
    }
    // The step owns its snapshot, so a marshal may also keep it and run it later.
    marshal([&bus, snapshot = std::move(snapshot), messageType, message] {
        std::vector<WeakEventHandler*> dead;
        for (const auto& h : snapshot)
            if (!h->Handle(messageType, message)) dead.push_back(h.get());
        if (dead.empty()) return;
        std::lock_guard guard(bus.lock);
        std::erase_if(bus.handlers, [&](const auto& h) {
            return std::find(dead.begin(), dead.end(), h.get()) != dead.end();
        });
    });
}

bool EventAggregator::HandlerExistsFor(std::type_index messageType) {
    // Taking the lock for a read costs nothing on the main thread and keeps the read well-defined.
    State& bus = Bus();
    std::lock_guard guard(bus.lock);
    return std::any_of(bus.handlers.begin(), bus.handlers.end(),
                       [&](const auto& h) { return h->Handles(messageType) && !h->IsDead(); });
}

void EventAggregator::DevPrintHandlers() {
    State& bus = Bus();
    std::lock_guard guard(bus.lock);
    for (const auto& h : bus.handlers)
        engine::Log::Info(">>>" + h->GetGameObjectName() + ". Methods: " + h->MethodNames());
}

int EventAggregator::RegistrationCount() {
    State& bus = Bus();
    std::lock_guard guard(bus.lock);
    return static_cast<int>(bus.handlers.size());
}

} // namespace tessara::Events
