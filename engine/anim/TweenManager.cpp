/*
 * Holds the running tweens and steps them by index. While a tick is running, Add appends to added_
 * and ForEachLive leaves out the pruning, so tweens_ neither grows nor shrinks under the loop.
 * Prune then drops killed and nested tweens and moves the waiting ones over. The bulk kill, pause
 * and play calls share ForEachLive, which visits both lists and counts the tweens its function
 * reports as affected.
 */
#include "engine/anim/TweenManager.h"

#include "engine/anim/TweenCore.h"

#include <algorithm>

namespace engine {

TweenManager::TweenManager() = default;
TweenManager::~TweenManager() = default;

void TweenManager::Add(std::shared_ptr<TweenCore> tween) {
    if (!tween) return;
    (ticking_ ? added_ : tweens_).push_back(std::move(tween));
}

void TweenManager::Tick(float scaledSeconds, float unscaledSeconds) {
    if (ticking_) return; // a callback that steps the engine must not tick the tweens twice
    ticking_ = true;
    // By index over the tweens that existed when the tick began; new ones wait in added_.
    for (size_t i = 0; i < tweens_.size(); ++i) {
        TweenCore& t = *tweens_[i];
        if (t.IsKilled() || t.IsNested() || t.IsPaused()) continue;
        if (!t.TargetAlive()) {
            // Its object is gone: stop without touching it, and without callbacks that would.
            t.Kill(true);
            continue;
        }
        t.Advance(t.unscaled ? unscaledSeconds : scaledSeconds);
        // A callback run inside Advance may already have killed the tween, hence the second check
        // before a finished one is killed.
        if (t.IsComplete() && !t.IsKilled()) t.Kill();
    }
    ticking_ = false;
    Prune();
}

// Entries of added_ that were killed or nested while waiting are moved over too; Tick skips them
// and the next Prune erases them.
void TweenManager::Prune() {
    std::erase_if(tweens_,
                  [](const std::shared_ptr<TweenCore>& t) { return t->IsKilled() || t->IsNested(); });
    for (auto& t : added_)
        tweens_.push_back(std::move(t));
    // The moved-from pointers left in added_ are null, and ForEachLive dereferences the entries it
    // visits, so they must go.
    added_.clear();
}

template <class Fn>
int TweenManager::ForEachLive(Fn&& fn) {
    int count = 0;
    // Callbacks run by fn may add tweens to either list; indices stay valid, references would not.
    for (auto* list : {&tweens_, &added_}) {
        // Read once per list, so tweens that fn appends to the list being walked are not visited.
        const size_t size = list->size();
        for (size_t i = 0; i < size; ++i) {
            // A copy of the pointer, so the tween stays alive while fn runs its callbacks.
            std::shared_ptr<TweenCore> t = (*list)[i];
            if (t->IsKilled() || t->IsNested()) continue;
            if (fn(*t)) ++count;
        }
    }
    if (!ticking_) Prune();
    return count;
}

int TweenManager::KillAll(bool complete) {
    return ForEachLive([&](TweenCore& t) {
        t.KillFromOutside(complete);
        return true;
    });
}

int TweenManager::PauseAll() {
    return ForEachLive([](TweenCore& t) {
        if (t.IsPaused()) return false;
        t.SetPaused(true);
        return true;
    });
}

int TweenManager::PlayAll() {
    return ForEachLive([](TweenCore& t) {
        if (!t.IsPaused()) return false;
        t.SetPaused(false);
        return true;
    });
}

int TweenManager::KillTarget(const void* target, bool complete) {
    // Without this, null would match the tweens whose target is null.
    if (!target) return 0;
    return ForEachLive([&](TweenCore& t) {
        if (t.target != target) return false;
        t.KillFromOutside(complete);
        return true;
    });
}

int TweenManager::KillId(std::string_view id, bool complete) {
    return ForEachLive([&](TweenCore& t) {
        if (t.id != id) return false;
        t.KillFromOutside(complete);
        return true;
    });
}

bool TweenManager::IsTweening(const void* target) const {
    auto match = [&](const std::shared_ptr<TweenCore>& t) {
        return !t->IsKilled() && !t->IsNested() && t->target == target;
    };
    return target && (std::any_of(tweens_.begin(), tweens_.end(), match) ||
                      std::any_of(added_.begin(), added_.end(), match));
}

int TweenManager::ActiveCount() const {
    auto live = [](const std::shared_ptr<TweenCore>& t) { return !t->IsKilled() && !t->IsNested(); };
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), live) +
                            std::count_if(added_.begin(), added_.end(), live));
}

} // namespace engine
