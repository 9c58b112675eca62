#pragma once
// The detonator step: dropped on the board, the detonator sets off every bomb on it.

#include "ui/tutorial/BaseBoosterPlaceStep.h"

namespace tessara {

class DetonatorPlaceStep : public BaseBoosterPlaceStep {
public:
    DetonatorPlaceStep() : BaseBoosterPlaceStep(BoosterType::Detonator) {}
};

} // namespace tessara
