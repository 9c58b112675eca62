#pragma once
// The caller's end of an event subscription: the handler runs until the connection is disconnected,
// reset or destroyed, so a subscription held as a member ends with its holder without any Remove call.
// Movable, not copyable. Outliving the event is harmless.

#include "engine/scene/Object.h"

#include <memory>
#include <utility>

namespace engine {

class [[nodiscard]] Connection {
public:
    Connection() = default;
    ~Connection() { Disconnect(); }
    Connection(Connection&& other) noexcept : life_(std::move(other.life_)) {}
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            life_ = std::move(other.life_);
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Ends the subscription; the handler is not called again, also not later in a raise in progress.
    void Disconnect() {
        if (life_) life_->alive = false;
        life_.reset();
    }
    bool Connected() const { return life_ && life_->alive; }

private:
    template <class... Args>
    friend class Event;
    explicit Connection(std::shared_ptr<LifeRecord> life) : life_(std::move(life)) {}

    // Shared with the event's entry, which reads it as the life of an owner.
    std::shared_ptr<LifeRecord> life_;
};

} // namespace engine
