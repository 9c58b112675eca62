#include "infra/ThreadDispatcher.h"

#include "engine/platform/Log.h"

#include <exception>
#include <mutex>
#include <utility>

namespace tessara {

namespace {

// Filled from any thread, emptied by the dispatcher on the main thread.
struct IncomingQueue {
    std::mutex mutex;
    std::vector<std::function<void()>> actions;
};

IncomingQueue& Incoming() {
    static IncomingQueue queue;
    return queue;
}

} // namespace

void ThreadDispatcher::Initialize() {
    Instance();
}

void ThreadDispatcher::Enqueue(std::function<void()> action) {
    if (!action) return;
    IncomingQueue& queue = Incoming();
    std::lock_guard lock(queue.mutex);
    queue.actions.push_back(std::move(action));
}

std::size_t ThreadDispatcher::Pending() {
    IncomingQueue& queue = Incoming();
    std::lock_guard lock(queue.mutex);
    std::size_t count = queue.actions.size();
    if (ThreadDispatcher* live = ExistingInstance()) count += live->ready_.size();
    return count;
}

void ThreadDispatcher::Init() {
    // Actions of an engine that is gone (tests make one engine each) must not run in this one.
    IncomingQueue& queue = Incoming();
    std::lock_guard lock(queue.mutex);
    queue.actions.clear();
}

void ThreadDispatcher::Update() {
    // An action may queue more: those wait for the next LateUpdate.
    std::vector<std::function<void()>> run = std::move(ready_);
    ready_.clear();
    for (std::function<void()>& action : run) {
        // One failing action must not take the rest of the frame's queue with it.
        try {
            action();
        } catch (const std::exception& e) {
            engine::Log::Exception(e.what(), "ThreadDispatcher.Update");
        }
    }
}

void ThreadDispatcher::LateUpdate() {
    IncomingQueue& queue = Incoming();
    std::lock_guard lock(queue.mutex);
    for (std::function<void()>& action : queue.actions)
        ready_.push_back(std::move(action));
    queue.actions.clear();
}

void ThreadDispatcher::OnDestroy() {
    ready_.clear();
}

} // namespace tessara
