#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

// A mutex that lets waiters in by the order they came (a ticket lock). The SQLite store's writers
// take turns through it: with a plain mutex some uploads wait many turns while others pass, which
// shows as a long latency tail under load.
class FairMutex {
public:
    void lock() {
        std::unique_lock guard(mutex);
        uint64_t ticket = nextTicket++;
        turn.wait(guard, [&] { return serving == ticket; });
    }
    void unlock() {
        {
            std::lock_guard guard(mutex);
            ++serving;
        }
        turn.notify_all();
    }

private:
    std::mutex mutex;
    std::condition_variable turn;
    uint64_t nextTicket = 0;
    uint64_t serving = 0;
};
