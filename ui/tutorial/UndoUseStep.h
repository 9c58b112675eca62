#pragma once
// The undo step: only the undo booster is shown, the arrow points at it, and a tap on it takes back
// the last move (free and without a question during the tutorial) and ends the step.

#include "ui/tutorial/BaseArrowPointerStep.h"

namespace tessara {

class BaseBooster;
class BoosterTray;

class UndoUseStep : public BaseArrowPointerStep {
public:
    engine::Ref<BoosterTray> boosterTray;

    void Init() override;
    void StartStep() override;

private:
    void OnUsed(BaseBooster* booster);

    bool waiting_ = false;
};

} // namespace tessara
