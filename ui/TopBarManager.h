#pragma once
// The menu's top bar: the energy amount with the shop button, and the high score. It opens the shop
// when the shop button is pressed and when someone reports that energy is missing; shops open through
// the canvas manager above it, so two openings show one after the other.

#include "infra/IHandle.h"
#include "infra/Messages.h"

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Button;
class Text;
} // namespace engine

namespace tessara {

class TopBarManager : public engine::Component,
                      public Events::IHandle<Events::HardCurrencyAmountChangedMessage>,
                      public Events::IHandle<Events::NoEnergyMessage> {
public:
    engine::Ref<engine::Button> openShopButton;
    engine::Ref<engine::Text> hardCurrencyAmountText;
    engine::Ref<engine::Text> highScoreLabel;

    void OpenShop();
    void Handle(const Events::HardCurrencyAmountChangedMessage& message) override;
    void Handle(const Events::NoEnergyMessage& message) override;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void WriteAmount();
    engine::Ref<engine::Component> _canvasManager;
    bool subscribed_ = false;
};

} // namespace tessara
