#include "ui/tutorial/BaseTutorialStep.h"

#include "engine/anim/Routine.h"
#include "engine/scene/Transform.h"

namespace tessara {

void BaseTutorialStep::EndStep() {
    // A second report of the same action changes nothing: the next step starts once.
    if (ending_) return;
    ending_ = true;
    StartRoutine(EndAfterDelay());
}

engine::Routine BaseTutorialStep::EndAfterDelay() {
    if (delayToNextStep > 0) co_await engine::WaitForSeconds(delayToNextStep);
    std::function<void()> callback = std::move(StepEndedCallback);
    StepEndedCallback = nullptr;
    if (callback) callback();
}

} // namespace tessara
