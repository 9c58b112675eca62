#pragma once
// Decides when the rate-us request is due: once when the high score first reaches a limit, once at
// each of a few session counts, then every so many sessions; never again once the player rated,
// wrote to the studio or declined to write. Its counters live in the settings store under the
// "RateUs-" keys.

#include "ui/IncentiveController.h"

#include "infra/IHandle.h"
#include "infra/Messages.h"

#include <vector>

namespace tessara {

class RateUsPopupController : public IncentiveController,
                              public Events::IHandle<Events::StartSessionMessage> {
public:
    static constexpr const char* BANNED_FROM_REVIEW_KEY = "RateUs-BannedFromReview";
    static constexpr const char* PLAYED_SESSIONS_KEY = "RateUs-SessionsPlayed";
    static constexpr const char* SESSION_LIMIT_INDEX_KEY = "RateUs-SessionLimitIndex";
    static constexpr const char* SCROE_LIMIT_SHOWN_KEY = "RateUs-ScoreLimitShown";

    RateUsPopupController(int oneTimeScoreLimit, std::vector<int> oneTimeSessionLimits,
                          int repeatingSessionLimit);
    ~RateUsPopupController() override;
    RateUsPopupController(const RateUsPopupController&) = delete;
    RateUsPopupController& operator=(const RateUsPopupController&) = delete;

    bool ShouldShow() override;
    void ShowPopup(engine::Transform* canvas, std::function<void()> callback) override;
    void Handle(const Events::StartSessionMessage& message) override;

    int playedSessions() const { return _playedSessions; }
    bool bannedFromReview() const { return _bannedFromReview; }

private:
    int _oneTimeScoreLimit;
    std::vector<int> _oneTimeSessionLimits;
    int _repeatingSessionLimit;
    int _playedSessions = 0;
    int _sessionLimitIndex = 0;
    bool _oneTimeScoreLimitShown = false;
    bool _bannedFromReview = false;
};

} // namespace tessara
