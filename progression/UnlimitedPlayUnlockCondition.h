#pragma once
// Unlocks when unlimited play is bought: at once when the store already reports it, else at the purchase.

#include "progression/StyleUnlockCondition.h"

#include "infra/IHandle.h"
#include "infra/Messages.h"

namespace tessara {

class UnlimitedPlayUnlockCondition : public StyleUnlockCondition,
                                     public Events::IHandle<Events::UnlimitedGameplayPurchasedMessage> {
public:
    explicit UnlimitedPlayUnlockCondition(std::function<void()> unlockedCallback)
        : StyleUnlockCondition(std::move(unlockedCallback)) {}

    void Init() override;
    void Handle(const Events::UnlimitedGameplayPurchasedMessage& message) override;

protected:
    void StopListening() override;
};

} // namespace tessara
