#pragma once
// Unlocks when the board's clear streak (consecutive moves that each cleared at least one line) reaches
// _targetClearRowCount. Not in the tutorial.

#include "progression/StyleUnlockCondition.h"

#include "infra/IHandle.h"
#include "infra/Messages.h"

namespace tessara {

class ClearRowsConsecutivelyUnlockCondition : public StyleUnlockCondition,
                                              public Events::IHandle<Events::LineClearedMessage> {
public:
    ClearRowsConsecutivelyUnlockCondition(const StyleUnlockData& data, std::function<void()> unlockedCallback)
        : StyleUnlockCondition(std::move(unlockedCallback)),
          _targetClearRowCount(data.TargetClearRowCount()) {}

    void Init() override;
    void Handle(const Events::LineClearedMessage& message) override;

protected:
    void StopListening() override;

private:
    int _targetClearRowCount = 0;
};

} // namespace tessara
