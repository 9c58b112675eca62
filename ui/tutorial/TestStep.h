#pragma once
// A developer step: it waits for the Q key, so a tutorial under construction can be stepped through
// on the desktop without doing each action.

#include "ui/tutorial/BaseTutorialStep.h"

namespace tessara {

class TestStep : public BaseTutorialStep {
protected:
    void Update() override;
};

} // namespace tessara
