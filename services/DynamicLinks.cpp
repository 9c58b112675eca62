/*
 * Passes links to the receiver, or queues them until one is set.
 */
#include "services/DynamicLinks.h"

#include "engine/Engine.h"
#include "engine/platform/Log.h"

namespace tessara {

DynamicLinks& DynamicLinks::Instance() {
    return engine::Engine::Instance().Slot<DynamicLinks>();
}

void DynamicLinks::Receive(std::string url) {
    engine::Log::Info("Dynamic link received: " + url);
    if (receiver_) {
        // Calling a copy keeps the running function alive if it replaces the receiver.
        Receiver receiver = receiver_;
        receiver(url);
        return;
    }
    waiting_.push_back(std::move(url));
}

void DynamicLinks::SetReceiver(Receiver receiver) {
    receiver_ = std::move(receiver);
    std::vector<std::string> waiting;
    // Emptying the queue before delivery keeps a nested SetReceiver from delivering the same links
    // again.
    waiting.swap(waiting_);
    for (const std::string& url : waiting)
        if (receiver_) receiver_(url);
}

} // namespace tessara
