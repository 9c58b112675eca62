#pragma once
// The countdown label of the temporary unlimited play that the starter pack grants. It only shows the
// time left: when the pass is over (or its end time does not read as a date-time) it shows
// "00:00:00" and changes nothing, since the pass simply stops counting as active.

#include "persistence/CountdownLabel.h"

namespace tessara {

class TemporaryUnlimitedGameplayTimer : public CountdownLabel {
public:
    std::string GetTimeLeft() override;
};

} // namespace tessara
