#pragma once
// The drill step: the drill works only on the target cell (dropped elsewhere it slides back and keeps
// its use), and the target's stack shows the drill's preview while the step waits.

#include "ui/tutorial/BaseBoosterPlaceStep.h"

namespace tessara {

class DrillPlaceStep : public BaseBoosterPlaceStep {
public:
    DrillPlaceStep() : BaseBoosterPlaceStep(BoosterType::Drill) {}

    void Init() override;
    void StartStep() override;
};

} // namespace tessara
