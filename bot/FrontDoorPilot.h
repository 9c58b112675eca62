#pragma once
// Finds its way through the screens around a game the way a player does: it presses, through the
// pointer, the first control it can reach whose name is on its list (popups that cover a screen are
// closed before what lies under them can be reached), one press every few frames.

#include "engine/math/Math.h"

#include <string>
#include <vector>

namespace engine {
class Selectable;
}

namespace tessara {

class FrontDoorPilot {
public:
    // The controls to press, the more urgent first; an empty list presses nothing.
    void Aim(std::vector<std::string> names);
    void Stop() { Aim({}); }
    bool Active() const { return !names_.empty(); }

    // One frame: releases a press made in the previous frame, or presses the first control on the
    // list that can be reached. Answers the name pressed this frame (empty when none).
    std::string Tick();
    // Frames in a row in which nothing on the list could be reached.
    long long IdleFrames() const { return idleFrames_; }

    // Frames between two presses: time for a popup to open or a scene to load.
    static constexpr int PressInterval = 20;

private:
    engine::Selectable* FindTarget() const;

    std::vector<std::string> names_;
    // Where the pointer went down in the previous frame, to let go there.
    bool holding_ = false;
    engine::Vec2 pressedAt_{};
    int wait_ = 0;
    long long idleFrames_ = 0;
};

} // namespace tessara
