#pragma once
// Taps on named controls at given frames, through the pointer like a player's finger (--tap NAME@N):
// for looking at screens that take a few presses to reach, in headless runs and screenshots.
// "key:F12", "key:Escape" and "key:Return" press that key instead.

#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace tessara {

class ScriptedTaps : public engine::Component {
public:
    struct Tap {
        std::string name;
        long long frame = 0;
    };
    std::vector<Tap> taps;

    // "NAME@FRAME"; false for a malformed text.
    static bool Parse(const std::string& text, Tap& tap);

protected:
    void Update() override;

private:
    long long frame_ = 0;
    std::string releasing_;
    float releaseX_ = 0, releaseY_ = 0;
};

} // namespace tessara
