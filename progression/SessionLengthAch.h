#pragma once
// Play one game (not the tutorial) for longer than sessionLengthInSeconds: the clock runs from the
// start of the session and goes back to 0 when a session ends.

#include "progression/BaseAch.h"

#include "infra/Messages.h"

namespace tessara {

class SessionLengthAch : public BaseAch,
                         public Events::IHandle<Events::StartSessionMessage>,
                         public Events::IHandle<Events::EndSessionMessage> {
public:
    int sessionLengthInSeconds = 1;

    void Handle(const Events::StartSessionMessage& message) override;
    void Handle(const Events::EndSessionMessage& message) override;
    void Update() override;
    void AchievementUnlocked() override;

    bool CountTimer() const { return countTimer; }
    // Seconds counted in the running session.
    float Timer() const { return timer; }

protected:
    bool ReadSettings(const engine::Json& json, std::string& error) override;

private:
    bool countTimer = false;
    float timer = 0;
};

} // namespace tessara
