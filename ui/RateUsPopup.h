#pragma once
// Asks whether the player enjoys the game. "Yes" shows the positive follow-up (rate in the store or
// not), "no" the negative one (write to the studio or not). Rating, writing and declining to write ban
// the request for good; the cross and "not now" after a yes leave it for the next limit. The popup
// reports the ban flag to its close action and destroys itself.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <functional>

namespace engine {
class Button;
class GameObject;
class Transform;
} // namespace engine

namespace tessara {

class RateUsPopup : public engine::Component {
public:
    static constexpr const char* Path = "Popups/Popup.RateUs";

    // The question and its two follow-ups; the animator's "Positive" and "Negative" triggers switch them.
    engine::Ref<engine::GameObject> questionGroup, positiveGroup, negativeGroup;
    engine::Ref<engine::Button> yesButton, noButton, xButton;
    engine::Ref<engine::Button> yesButtonPositive, noButtonPositive, yesButtonNegative, noButtonNegative;

    void Init(std::function<void(bool banned)> callback);
    void Close(bool banned);

    static engine::GameObject* Build(engine::Transform* parent);

private:
    void Show(engine::GameObject* group);
    std::function<void(bool)> _callback;
    bool closed_ = false;
};

} // namespace tessara
