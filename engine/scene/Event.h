#pragma once
// A typed multicast callback (an owner-to-owned notification such as Board.OnLineCleared).
// Listeners may add or remove listeners while the event is being raised.

#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    // Returns an id for Remove.
    int Add(Handler handler) {
        int id = nextId_++;
        handlers_.push_back({id, std::move(handler)});
        return id;
    }
    void Remove(int id) {
        for (auto& h : handlers_)
            if (h.id == id) h.removed = true;
        std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
    }
    void Clear() { handlers_.clear(); }
    bool Empty() const { return handlers_.empty(); }
    int Count() const { return static_cast<int>(handlers_.size()); }

    void Invoke(Args... args) const {
        auto snapshot = handlers_;
        for (auto& h : snapshot)
            if (IsPresent(h.id)) h.fn(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    struct Entry {
        int id;
        Handler fn;
        bool removed = false;
    };
    bool IsPresent(int id) const {
        for (auto& h : handlers_)
            if (h.id == id) return true;
        return false;
    }
    std::vector<Entry> handlers_;
    int nextId_ = 1;
};

} // namespace engine
