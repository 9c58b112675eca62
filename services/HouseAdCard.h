#pragma once
// A full-screen house ad: the promotion, a countdown and a close button. An interstitial card can be
// closed once its countdown has run out; a rewarded card can be closed at any time but earns its reward
// only when the countdown reaches zero (closing earlier earns nothing). Closing raises `closed` and
// removes the card. Time is unscaled, so a paused game does not stop the countdown.

#include "services/AdNetworkService.h"

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace engine {
class Button;
class Text;
} // namespace engine

namespace tessara {

class HouseAdCard : public engine::Component {
public:
    AdKind kind = AdKind::Interstitial;
    float seconds = 5;
    AdNetworkService::ShowEvents events;
    engine::Ref<engine::Text> countdownText;
    engine::Ref<engine::Button> closeButton;
    // The card's panel, scaled down to fit a window that is smaller than it in canvas units.
    engine::Ref<engine::GameObject> panel;
    engine::Vec2 panelSize{940, 1480};

    float Remaining() const;
    bool RewardEarned() const { return rewardEarned_; }
    bool CanClose() const;
    // What the close button does; nothing while an interstitial's countdown runs.
    void Close();

protected:
    void Start() override;
    void Update() override;

private:
    void WriteCountdown();
    void FitPanel();

    float elapsed_ = 0;
    bool rewardEarned_ = false;
    bool closed_ = false;
};

} // namespace tessara
