#pragma once
// One step of the tutorial: a title, a description and what the player must do before the next step
// starts. Steps are scene objects, hidden until their turn; the tutorial manager shows a step, calls
// StartStep and hands it the callback that starts the next one. A step that has seen its action calls
// EndStep, which waits delayToNextStep seconds and then runs the callback once.

#include "engine/anim/Routine.h"
#include "engine/scene/Component.h"

#include <functional>
#include <string>

namespace tessara {

class BaseTutorialStep : public engine::Component {
public:
    // Localization ids of the step's texts; a ";" in the description starts a new line.
    std::string titleText;
    std::string descriptionText;
    // Seconds between the step's action and the start of the next step.
    float delayToNextStep = 0;
    // Set by the tutorial manager when the step starts; run once by EndStep.
    std::function<void()> StepEndedCallback;

    // Once, while the step is still hidden, before the first step starts.
    virtual void Init() {}
    // When the step is shown.
    virtual void StartStep() {}
    // After delayToNextStep seconds the callback runs once and is cleared.
    virtual void EndStep();

    bool IsEnding() const { return ending_; }

private:
    engine::Routine EndAfterDelay();

    bool ending_ = false;
};

} // namespace tessara
