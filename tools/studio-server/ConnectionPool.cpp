/*
 * Lends connections out and takes them back through the lease's destructor. The mutex guards the
 * idle list and the count of empty slots; idle, leased and empty slots together add up to the pool
 * size.
 */
#include "ConnectionPool.h"

ConnectionPool::ConnectionPool(Factory factory, size_t size) : factory(std::move(factory)), emptySlots(size) {
    if (size == 0) throw StoreError("the database connection pool needs at least one connection");
    idle.push_back(this->factory());
    --emptySlots;
}

ConnectionPool::Lease ConnectionPool::Acquire() {
    std::unique_lock lock(mutex);
    freed.wait(lock, [this] { return !idle.empty() || emptySlots > 0; });
    if (!idle.empty()) {
        auto connection = std::move(idle.back());
        idle.pop_back();
        return Lease(*this, std::move(connection));
    }
    --emptySlots;
    // Connecting can be slow, so it runs unlocked; the slot is already claimed, and a failure
    // hands it back through Release(nullptr).
    lock.unlock();
    try {
        return Lease(*this, factory());
    } catch (...) {
        Release(nullptr);
        throw;
    }
}

void ConnectionPool::Release(std::unique_ptr<SqlConnection> connection) {
    {
        std::lock_guard lock(mutex);
        if (connection && connection->Healthy())
            idle.push_back(std::move(connection));
        else
            ++emptySlots;
    }
    freed.notify_one();
}

ConnectionPool::Lease::~Lease() {
    if (!pool) return;
    if (broken) connection.reset();
    pool->Release(std::move(connection));
}
