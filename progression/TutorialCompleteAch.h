/*
 * Passes 100 to ChangeProgress in a single step when the tutorial-completed message arrives.
 */
#pragma once
// Finish the tutorial.

#include "progression/BaseAch.h"

#include "infra/Messages.h"

namespace tessara {

class TutorialCompleteAch : public BaseAch, public Events::IHandle<Events::TutorialCompletedMessage> {
public:
    void Handle(const Events::TutorialCompletedMessage&) override { ChangeProgress(100); }

protected:
    // There is nothing to configure, so both arguments are ignored and any JSON is accepted.
    bool ReadSettings(const engine::Json&, std::string&) override { return true; }
};

} // namespace tessara
