/*
 * Presses listed controls through scripted pointer input, spreading each click over two frames.
 * Aim sets the list and restarts the wait; Tick, called once a frame, then releases, waits or
 * searches, in that order.
 */
#include "bot/FrontDoorPilot.h"

#include "ui/KeyboardNavigation.h"

#include "engine/Engine.h"
#include "engine/platform/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiQueries.h"

#include <algorithm>

namespace tessara {

void FrontDoorPilot::Aim(std::vector<std::string> names) {
    names_ = std::move(names);
    wait_ = PressInterval;
    idleFrames_ = 0;
}

engine::Selectable* FrontDoorPilot::FindTarget() const {
    // What the keys can reach is exactly what a finger can press now: nothing under a popup.
    engine::Selectable* best = nullptr;
    std::size_t bestRank = names_.size();
    for (KeyboardNavigation* keys :
         engine::Engine::Instance().world().FindObjectsOfType<KeyboardNavigation>())
        for (engine::Selectable* control : keys->Reachable()) {
            // An unlisted control gets rank names_.size(), which never beats bestRank. Between
            // equal names the first one found stays.
            const auto at = std::find(names_.begin(), names_.end(), control->gameObject().name);
            const auto rank = static_cast<std::size_t>(at - names_.begin());
            if (rank < bestRank) {
                best = control;
                bestRank = rank;
            }
        }
    return best;
}

std::string FrontDoorPilot::Tick() {
    engine::ScriptedInput pointer(engine::Engine::Instance().input());
    // Comes before the empty-list check so that a press is still let go after Stop.
    if (holding_) {
        pointer.Release(pressedAt_);
        holding_ = false;
        return "";
    }
    if (names_.empty()) return "";
    if (wait_ > 0) {
        --wait_;
        return "";
    }
    engine::Selectable* target = FindTarget();
    if (!target) {
        ++idleFrames_;
        return "";
    }
    idleFrames_ = 0;
    // The release frame does not count down, so a press in frame 0 is followed by the next in
    // frame 22 at the earliest.
    wait_ = PressInterval;
    pressedAt_ = engine::ui::ScreenCenter(target->gameObject());
    pointer.Press(pressedAt_);
    holding_ = true;
    return target->gameObject().name;
}

} // namespace tessara
