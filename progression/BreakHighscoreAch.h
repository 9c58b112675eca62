#pragma once
// Beat the high score a number of times: each new high score outside the tutorial adds
// 100 / newHighscoreTimes.

#include "progression/BaseAch.h"

#include "infra/Messages.h"

namespace tessara {

class BreakHighscoreAch : public BaseAch, public Events::IHandle<Events::NewHighscoreMessage> {
public:
    int newHighscoreTimes = 1;

    void Handle(const Events::NewHighscoreMessage& message) override;

protected:
    bool ReadSettings(const engine::Json& json, std::string& error) override;
};

} // namespace tessara
