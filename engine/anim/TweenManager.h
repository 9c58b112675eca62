#pragma once
// Runs every tween of the running engine once per frame (after the routines, before LateUpdate).
// Tweens are held here; game code holds only weak handles. Killing marks a tween at once and the
// manager drops it after its tick, so tweens may be killed, completed or created from any callback,
// also during the tick: a killed tween is never advanced again, and a tween created during the tick
// starts with the next one. Running tweens cost no allocation per frame.

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class TweenCore;

class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Takes a new tween; it is first advanced by the next Tick.
    void Add(std::shared_ptr<TweenCore> tween);

    // Advances every playing outer tween by the frame's scaled or real seconds.
    void Tick(float scaledSeconds, float unscaledSeconds);

    // Each returns how many tweens it affected. With complete, tweens jump to their end first.
    int KillAll(bool complete = false);
    int PauseAll();
    int PlayAll();
    // Outer tweens (not those inside sequences) whose target is `target`.
    int KillTarget(const void* target, bool complete = false);
    int KillId(std::string_view id, bool complete = false);
    bool IsTweening(const void* target) const;
    // Live outer tweens (playing or paused).
    int ActiveCount() const;

private:
    template <class Fn>
    int ForEachLive(Fn&& fn);
    void Prune();

    std::vector<std::shared_ptr<TweenCore>> tweens_;
    std::vector<std::shared_ptr<TweenCore>> added_; // created during a tick
    bool ticking_ = false;
};

} // namespace engine
