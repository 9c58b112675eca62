/*
 * Imitates a ping by comparing the time the caller has waited with a round trip chosen at Send.
 */
#include "services/PingService.h"

#include "services/HouseAdSettings.h"

namespace tessara {

void HousePing::Send(const std::string&) {
    sentMs_ = fixedMs_ ? *fixedMs_ : HouseAdSettings::Current().pingMs;
}

std::optional<int> HousePing::AnswerAfter(double waitedSeconds) const {
    // Covers both a ping not yet sent (the initial -1) and a negative configured time.
    if (sentMs_ < 0) return std::nullopt;
    // With 250 ms, a wait of 0.2 s gives nothing yet and 0.25 s gives 250.
    if (waitedSeconds * 1000.0 < sentMs_) return std::nullopt;
    return sentMs_;
}

} // namespace tessara
