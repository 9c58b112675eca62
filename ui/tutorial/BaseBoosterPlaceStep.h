#pragma once
// The step that asks for one kind of booster to be dragged onto the board: only that booster is shown,
// the arrow shows the drag from its slot to the target cell, and its use ends the step. The tutorial's
// use costs nothing: the booster's cooldown is reset at once.

#include "infra/BoosterType.h"
#include "ui/tutorial/BaseBoardPlaceStep.h"

namespace tessara {

class BaseBooster;
class BoosterTray;

class BaseBoosterPlaceStep : public BaseBoardPlaceStep {
public:
    engine::Ref<BoosterTray> boosterTray;

    explicit BaseBoosterPlaceStep(BoosterType kind) : kind_(kind) {}

    void Init() override;
    void StartStep() override;
    BoosterType Kind() const { return kind_; }

private:
    void OnStartUsing(BaseBooster* booster);
    void OnUsed(BaseBooster* booster);

    BoosterType kind_;
    bool waiting_ = false;
};

} // namespace tessara
