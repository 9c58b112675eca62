/*
 * Runs the offer on one stored text, its end time, where empty means that no offer runs.
 * IsOfferActive fills it through BeginOffer when the player qualifies. A purchase, or a countdown
 * that finds the time passed or unreadable, leads to EndOffer, which clears it.
 */
#include "persistence/StarterPackManager.h"

#include "engine/Engine.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/Log.h"
#include "persistence/CountdownText.h"
#include "persistence/HardCurrencyManager.h"
#include "persistence/PlayerDataManager.h"

#include <optional>

namespace tessara {

bool StarterPackManager::IsOfferActive() {
    // Eligibility is asked only while no end time is stored, so repeated calls do not restart the
    // 72 hours.
    if (!PlayerDataManager::StarterPackEndTime().empty()) return true;
    if (!PlayerDataManager::ShouldOfferStarterPack()) return false;
    BeginOffer();
    return true;
}

void StarterPackManager::BeginOffer() {
    const engine::DateTime now = engine::Engine::Instance().clock().Now();
    PlayerDataManager::SetStarterPackEndTime(now.AddHours(offerHours).ToString());
}

void StarterPackManager::EndOffer() {
    PlayerDataManager::SetStarterPackEndTime("");
    PlayerDataManager::DisableStarterPack();
}

void StarterPackManager::OfferPurchased() {
    HardCurrencyManager::Add(HardCurrencyManager::smallPack);
    PlayerDataManager::SetTemporaryUnlimitedPlay();
    EndOffer();
}

std::string StarterPackManager::GetTimeLeft() {
    const std::string endTime = PlayerDataManager::StarterPackEndTime();
    if (endTime.empty()) return CountdownText::zero;
    std::optional<long long> remaining = CountdownText::SecondsUntil(endTime);
    if (!remaining) {
        engine::Log::Error("The starter pack's end time \"" + endTime +
                           "\" is not a date-time; the offer ends");
        EndOffer();
        return CountdownText::zero;
    }
    // Exactly 0 seconds left still counts as running; the offer ends at the first call that finds
    // a negative remainder.
    if (*remaining < 0) {
        EndOffer();
        return CountdownText::zero;
    }
    return CountdownText::FormatLeft(*remaining);
}

} // namespace tessara
