/*
 * Runs a full-screen ad card from its opening to its close. Start binds the button and reports the
 * opening; Update then counts unscaled time, grants a reward once and refreshes the text and
 * button. Close is the only path here that raises the closed event, and it works once per card.
 */
#include "services/HouseAdCard.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace tessara {

float HouseAdCard::Remaining() const {
    return std::max(0.0f, seconds - elapsed_);
}

// A rewarded card can be given up early, while other kinds, app-open included, must run out first.
bool HouseAdCard::CanClose() const {
    return kind == AdKind::Rewarded || Remaining() <= 0;
}

void HouseAdCard::Start() {
    if (engine::Button* close = closeButton.Get()) close->onClick.Add(*this, [this] { Close(); });
    if (events.opened) events.opened();
    if (events.impression) events.impression();
    // House ads earn nothing: the revenue report carries zero.
    if (events.paid) events.paid(0);
    // Sets the text and the button's state at once, so an interstitial's button does not wait for
    // the first Update to be locked.
    WriteCountdown();
    FitPanel();
}

void HouseAdCard::FitPanel() {
    engine::GameObject* card = panel.Get();
    const engine::Transform* parent = transform().parent();
    const engine::Canvas* canvas = parent ? parent->gameObject().GetComponent<engine::Canvas>() : nullptr;
    if (!card || !canvas || canvas->scaleFactor() <= 0) return;
    const engine::Vec2 screen = engine::Canvas::ScreenSize();
    const float width = screen.x / canvas->scaleFactor(), height = screen.y / canvas->scaleFactor();
    // Takes the tighter of the two fits with a 4% margin and never enlarges. In a window of 1920 x
    // 1080 canvas units the height decides: 1080 * 0.96 / 1480 gives about 0.7.
    const float scale = std::min({1.0f, width * 0.96f / panelSize.x, height * 0.96f / panelSize.y});
    card->transform().SetLocalScale({scale, scale, 1});
}

void HouseAdCard::Update() {
    FitPanel();
    if (closed_) return;
    elapsed_ += engine::Time::unscaledDeltaTime();
    if (kind == AdKind::Rewarded && !rewardEarned_ && Remaining() <= 0) {
        // Set before the callback, so the reward cannot be granted twice.
        rewardEarned_ = true;
        if (events.rewardEarned) events.rewardEarned();
    }
    WriteCountdown();
}

void HouseAdCard::Close() {
    if (closed_ || !CanClose()) return;
    closed_ = true;
    // Copied before the card is destroyed, so the call below does not depend on the card's own
    // members.
    auto closed = events.closed;
    engine::GameObject::Destroy(&gameObject());
    if (closed) closed();
}

void HouseAdCard::WriteCountdown() {
    // Rounding up shows 1 until the time has really run out: 0.3 seconds left reads as 1, and 0
    // appears only when CanClose agrees.
    const int left = static_cast<int>(std::ceil(Remaining()));
    if (engine::Text* text = countdownText.Get()) {
        if (kind == AdKind::Rewarded)
            text->SetText(rewardEarned_ ? "Reward earned! Close to collect it."
                                        : "Reward in " + std::to_string(left) + " s");
        else
            text->SetText(left > 0 ? "You can close this in " + std::to_string(left) + " s" : "");
    }
    if (engine::Button* close = closeButton.Get()) close->interactable = CanClose();
}

} // namespace tessara
