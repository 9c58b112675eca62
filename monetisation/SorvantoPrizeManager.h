#pragma once
// The partner prize on the main menu: a player who arrives through the partner's deep link is shown
// the prize popup once, and its OK button grants 55 energy. The popup opens and closes through the
// screen's popup queue, which the scene hands over as two callbacks.

#include "infra/IHandle.h"
#include "infra/Messages.h"

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

#include <functional>

namespace engine {
class Button;
}

namespace tessara {

class SorvantoPrizeManager : public engine::Component,
                             public Events::IHandle<Events::SorvantoLoginRewardMessage> {
public:
    static constexpr int prizeEnergy = 55;

    engine::Ref<engine::GameObject> popup;
    engine::Ref<engine::Button> okButton;
    // The screen's popup queue (the menu's canvas manager).
    std::function<void(engine::GameObject*)> openPopup;
    std::function<void()> closePopup;

    void Handle(const Events::SorvantoLoginRewardMessage& message) override;
    void GetReward();
    void ClosePopup();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    bool _rewardClaimed = true;
    bool subscribed_ = false;
    bool open_ = false;
};

} // namespace tessara
