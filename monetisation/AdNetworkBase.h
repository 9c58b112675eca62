#pragma once
// What the two ad adapters share: the network they drive, whether it has started, and the way every
// answer of the network reaches the game - through the main-thread queue, and only while the adapter
// still exists.

#include "infra/ThreadDispatcher.h"
#include "services/AdNetworkService.h"

#include <functional>
#include <memory>
#include <utility>

namespace tessara {

class AdNetworkBase {
public:
    explicit AdNetworkBase(AdNetworkService& network) : network_(&network) {}
    virtual ~AdNetworkBase() = default;
    AdNetworkBase(const AdNetworkBase&) = delete;
    AdNetworkBase& operator=(const AdNetworkBase&) = delete;

    bool isInitialized = false;

    AdNetworkService& network() const { return *network_; }

protected:
    // The adapter's life as a handle a network's thread may hold: expired once the adapter is gone.
    std::weak_ptr<int> Life() const { return alive_; }
    // Runs `action` on the main thread in a later frame, unless the adapter of `life` is gone by then.
    // Safe from any thread: it touches nothing but the queue.
    static void PostTo(std::weak_ptr<int> life, std::function<void()> action) {
        ThreadDispatcher::Enqueue([life = std::move(life), action = std::move(action)] {
            if (!life.expired()) action();
        });
    }
    void Post(std::function<void()> action) const { PostTo(Life(), std::move(action)); }
    // A handler that posts its work: what the network may call from any thread.
    std::function<void()> Posted(std::function<void()> action) const {
        return [life = Life(), action = std::move(action)] { PostTo(life, action); };
    }

private:
    AdNetworkService* network_; // owned by the ads manager, which outlives its adapters
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace tessara
