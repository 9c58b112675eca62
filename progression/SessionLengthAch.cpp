/*
 * Session messages switch the clock on and off, and Update adds frame time while it runs.
 */
#include "progression/SessionLengthAch.h"

#include "engine/scene/Time.h"

namespace tessara {

void SessionLengthAch::Handle(const Events::StartSessionMessage& message) {
    if (!message.isTutorial) countTimer = true;
}

void SessionLengthAch::Handle(const Events::EndSessionMessage&) {
    countTimer = false;
    timer = 0;
}

void SessionLengthAch::Update() {
    if (!countTimer) return;
    timer += engine::Time::deltaTime();
    // Strictly longer: with a setting of 60, a timer at exactly 60 does not complete it yet.
    if (timer > static_cast<float>(sessionLengthInSeconds)) ChangeProgress(100);
}

void SessionLengthAch::AchievementUnlocked() {
    // The base class handles the unlock first; then the clock stops.
    BaseAch::AchievementUnlocked();
    countTimer = false;
    timer = 0;
}

bool SessionLengthAch::ReadSettings(const engine::Json& json, std::string& error) {
    return ReadPositive(json, "sessionLengthInSeconds", sessionLengthInSeconds, error);
}

} // namespace tessara
