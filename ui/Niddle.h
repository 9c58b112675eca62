#pragma once
// The score-multiplier needle of the game-over screen's reward panel. It swings to the right and back
// forever; whenever it enters one of the panel's multiplier zones it takes that zone's multiplier.
// Granting the "reward double" video shows the final score times the multiplier (display only).

#include "engine/anim/TweenHandle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <string>
#include <vector>

namespace engine {
class Animator;
}

namespace tessara {

class GameOverPopup;

class Niddle : public engine::Component {
public:
    // A multiplier zone of the panel: its tag ("2x" ... "5x") and the stretch of the needle's swing it
    // covers, in canvas units to the right of the needle's start position (minX inclusive, maxX not).
    struct Zone {
        std::string tag;
        float minX = 0;
        float maxX = 0;
    };
    std::vector<Zone> zones;
    // The swing: this far to the right (canvas units) in this many seconds, then back, linearly.
    float swingDistance = 630;
    float swingDuration = 0.45f;
    // The screen whose score the reward multiplies.
    engine::Ref<GameOverPopup> popup;
    engine::Ref<engine::Animator> animator;
    engine::TweenHandle tween;
    // The current multiplier; 0 until the needle first touches a zone.
    int No = 0;

    // Bound to the panel's watch-video control: the rewarded video "reward double" whose reward is
    // Current_Multi.
    void reward();
    // The video's reward: every running tween pauses (the needle stops) and the screen shows the final
    // score times No. The stored score and the high score stay unmultiplied.
    void Current_Multi();
    // The needle entered a zone with this tag; tags other than "2x" to "5x" leave No unchanged.
    void EnterZone(const std::string& tag);

protected:
    void Start() override;
    void Update() override;

private:
    float startX_ = 0;
    int currentZone_ = -1;
};

} // namespace tessara
