/*
 * Turns the stored end time of unlimited play into countdown text, without changing the player
 * record.
 */
#include "persistence/TemporaryUnlimitedGameplayTimer.h"

#include "persistence/CountdownText.h"
#include "persistence/PlayerDataManager.h"

#include <optional>

namespace tessara {

std::string TemporaryUnlimitedGameplayTimer::GetTimeLeft() {
    const std::string endTime = PlayerDataManager::TemporaryUnlimitedPlayEndTime();
    if (endTime.empty()) return CountdownText::zero;
    std::optional<long long> remaining = CountdownText::SecondsUntil(endTime);
    // A negative remainder goes to FormatLeft too; only an unreadable time takes the fallback.
    return remaining ? CountdownText::FormatLeft(*remaining) : CountdownText::zero;
}

} // namespace tessara
