#pragma once
// Unlocks when one move clears at least _targetClearRowCount full lines: the move's line tiles reach
// that many times the board's side (two full lines of a side-8 board are 16 tiles). Not in the tutorial.

#include "progression/StyleUnlockCondition.h"

#include "infra/IHandle.h"
#include "infra/Messages.h"

namespace tessara {

class ClearRowsUnlockCondition : public StyleUnlockCondition,
                                 public Events::IHandle<Events::LineClearedMessage> {
public:
    ClearRowsUnlockCondition(const StyleUnlockData& data, std::function<void()> unlockedCallback)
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
