#pragma once
// Unlocks when the social-network account is linked: at once when it already is, else at the next
// successful login.

#include "progression/StyleUnlockCondition.h"

#include "infra/IHandle.h"
#include "infra/Messages.h"

namespace tessara {

class FacebookUnlockCondition : public StyleUnlockCondition,
                                public Events::IHandle<Events::FacebookConnectMessage> {
public:
    explicit FacebookUnlockCondition(std::function<void()> unlockedCallback)
        : StyleUnlockCondition(std::move(unlockedCallback)) {}

    void Init() override;
    void Handle(const Events::FacebookConnectMessage& message) override;

protected:
    void StopListening() override;
};

} // namespace tessara
