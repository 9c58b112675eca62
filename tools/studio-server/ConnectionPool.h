#pragma once

#include "SqlConnection.h"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

// A fixed number of database connections shared by the server's worker threads. A worker leases one
// for a request and gives it back; a connection that failed is dropped and replaced by a new one on
// the next lease, so a database restart costs only the requests that were running.
class ConnectionPool {
public:
    using Factory = std::function<std::unique_ptr<SqlConnection>()>;

    class Lease {
    public:
        Lease(ConnectionPool& pool, std::unique_ptr<SqlConnection> connection)
            : pool(&pool), connection(std::move(connection)) {}
        Lease(Lease&& other) noexcept
            : pool(std::exchange(other.pool, nullptr)), connection(std::move(other.connection)),
              broken(other.broken) {}
        Lease& operator=(Lease&&) = delete;
        ~Lease();
        SqlConnection* operator->() { return connection.get(); }
        SqlConnection& operator*() { return *connection; }
        // Marks the connection as unusable: it is closed instead of going back to the pool.
        void Discard() { broken = true; }

    private:
        ConnectionPool* pool;
        std::unique_ptr<SqlConnection> connection;
        bool broken = false;
    };

    // Opens the first connection at once, so a wrong address or file is reported at start-up.
    ConnectionPool(Factory factory, size_t size);

    // Waits for a free connection; opens one when a slot is empty. Throws StoreError when the
    // database cannot be reached.
    Lease Acquire();

private:
    void Release(std::unique_ptr<SqlConnection> connection);

    Factory factory;
    std::mutex mutex;
    std::condition_variable freed;
    std::vector<std::unique_ptr<SqlConnection>> idle;
    size_t emptySlots;
};
