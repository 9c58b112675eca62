#pragma once
// A typed multicast callback (an owner-to-owned notification such as Board.OnLineCleared).
//
// Every subscription is bound to something that ends it:
//   event.Add(owner, fn)        runs until the owning scene object (a component or game object) is destroyed;
//   auto c = event.Connect(fn)  runs until the returned Connection is disconnected or goes out of scope.
// So a component that subscribes with itself as the owner keeps no id and needs no Remove in OnDestroy.
//
// Raising: handlers run in the order they were added. A handler added while the event is being raised
// first runs at the next raise; one removed (or whose owner died) is not called again, also not later in
// the same raise. An exception escaping a handler is logged like those of hooks, routines and tweens, and
// the other handlers still run. Raising allocates nothing: entries are only appended or dropped between
// raises.

#include "engine/scene/Connection.h"
#include "engine/scene/Object.h"

#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
// Logs an exception that escaped an event handler (owner: the subscription's live owner, or null).
void ReportHandlerException(std::exception_ptr error, const Object* owner);
} // namespace detail

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Subscribes `handler` for as long as `owner` lives.
    void Add(const Object& owner, Handler handler) {
        Append(Entry{std::move(handler), owner.Life(), &owner});
    }
    // Subscribes `handler` until the returned connection ends.
    Connection Connect(Handler handler) {
        auto life = std::make_shared<LifeRecord>();
        Append(Entry{std::move(handler), life, nullptr});
        return Connection(std::move(life));
    }
    // Ends every subscription, also for the rest of a raise in progress.
    void Clear() {
        for (Entry& e : entries_)
            e.removed = true;
        added_.clear();
        if (raising_ == 0) entries_.clear();
    }
    // Subscriptions that are still live (their owner alive, their connection open).
    int Count() const {
        int n = 0;
        for (const Entry& e : entries_)
            n += e.Live() ? 1 : 0;
        for (const Entry& e : added_)
            n += e.Live() ? 1 : 0;
        return n;
    }
    bool Empty() const { return Count() == 0; }

    void Invoke(Args... args) {
        ++raising_;
        // Entries appended during the raise wait in added_, so this range and its handlers stay put.
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            Entry& e = entries_[i];
            if (!e.Live()) continue;
            try {
                e.fn(args...);
            } catch (...) {
                // The handler may have destroyed its own owner before throwing.
                detail::ReportHandlerException(std::current_exception(), e.life->alive ? e.owner : nullptr);
            }
        }
        if (--raising_ == 0) Settle();
    }
    void operator()(Args... args) { Invoke(args...); }

private:
    struct Entry {
        Handler fn;
        std::shared_ptr<const LifeRecord> life;
        // For the log only; never dereferenced once the life record says it is gone.
        const Object* owner = nullptr;
        bool removed = false;
        bool Live() const { return !removed && life->alive; }
    };

    void Append(Entry entry) {
        if (raising_ > 0) {
            added_.push_back(std::move(entry));
            return;
        }
        // Ended subscriptions are dropped here and after raises, never during one.
        std::erase_if(entries_, [](const Entry& e) { return !e.Live(); });
        entries_.push_back(std::move(entry));
    }
    void Settle() {
        std::erase_if(entries_, [](const Entry& e) { return !e.Live(); });
        if (added_.empty()) return;
        for (Entry& e : added_)
            entries_.push_back(std::move(e));
        added_.clear();
    }

    std::vector<Entry> entries_;
    std::vector<Entry> added_; // subscribed during a raise
    int raising_ = 0;
};

} // namespace engine
