#pragma once
// The main-thread queue. Ad networks answer from threads of their own; their handlers only enqueue an
// action here, and every change of game state happens on the main thread in a later frame.
//
// Enqueue may be called from any thread. The dispatcher is a persistent scene object: each frame its
// LateUpdate takes what has been queued so far, and its Update of the next frame runs it, so an action
// never runs in the frame that queued it. Initialize() creates the dispatcher on the main thread before
// the first action arrives; actions queued without one wait until it exists.

#include "infra/Singleton.h"

#include <functional>
#include <vector>

namespace tessara {

class ThreadDispatcher : public Singleton<ThreadDispatcher> {
public:
    // Main thread only: makes sure the dispatcher exists.
    static void Initialize();
    // Any thread.
    static void Enqueue(std::function<void()> action);
    // Actions queued and not yet run (main thread: it also counts those taken for the next frame).
    static std::size_t Pending();

protected:
    void Init() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    std::vector<std::function<void()>> ready_;
};

} // namespace tessara
