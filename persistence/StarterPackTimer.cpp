/*
 * Forwards each countdown request to StarterPackManager and returns its text.
 */
#include "persistence/StarterPackTimer.h"

#include "persistence/StarterPackManager.h"

namespace tessara {

std::string StarterPackTimer::GetTimeLeft() {
    return StarterPackManager::GetTimeLeft();
}

} // namespace tessara
