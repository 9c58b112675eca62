#include "progression/BreakHighscoreAch.h"

namespace tessara {

void BreakHighscoreAch::Handle(const Events::NewHighscoreMessage&) {
    if (IsTutorial()) return;
    // In 32-bit floats, as the progress is kept: three thirds add up to exactly 100.
    ChangeProgress(100.0f / static_cast<float>(newHighscoreTimes));
}

bool BreakHighscoreAch::ReadSettings(const engine::Json& json, std::string& error) {
    return ReadPositive(json, "newHighscoreTimes", newHighscoreTimes, error);
}

} // namespace tessara
