/*
 * Keeps the counters behind the rate-us request and opens its popup. The constructor loads them
 * and subscribes to session starts, each of which raises the stored session count. ShouldShow is
 * more than a question: a true answer uses up the limit that gave it, so it should be followed by
 * ShowPopup. The popup's answer comes back as the ban flag, which makes later ShouldShow calls
 * return false.
 */
#include "ui/RateUsPopupController.h"

#include "ui/RateUsPopup.h"

#include "infra/EventAggregator.h"
#include "persistence/PlayerDataManager.h"

#include "engine/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"

namespace tessara {

namespace {
engine::SettingsStore& Store() {
    return engine::Engine::Instance().settings();
}
} // namespace

RateUsPopupController::RateUsPopupController(int oneTimeScoreLimit, std::vector<int> oneTimeSessionLimits,
                                             int repeatingSessionLimit)
    : _oneTimeScoreLimit(oneTimeScoreLimit), _oneTimeSessionLimits(std::move(oneTimeSessionLimits)),
      _repeatingSessionLimit(repeatingSessionLimit) {
    _playedSessions = Store().GetInt(PLAYED_SESSIONS_KEY, 0);
    _sessionLimitIndex = Store().GetInt(SESSION_LIMIT_INDEX_KEY, 0);
    _oneTimeScoreLimitShown = Store().GetInt(SCROE_LIMIT_SHOWN_KEY, 0) != 0;
    _bannedFromReview = Store().GetInt(BANNED_FROM_REVIEW_KEY, 0) != 0;
    Events::EventAggregator::Subscribe(this);
}

RateUsPopupController::~RateUsPopupController() {
    Events::EventAggregator::Unsubscribe(this);
}

void RateUsPopupController::Handle(const Events::StartSessionMessage&) {
    ++_playedSessions;
    Store().SetInt(PLAYED_SESSIONS_KEY, _playedSessions);
}

bool RateUsPopupController::ShouldShow() {
    if (_bannedFromReview) return false;
    if (!_oneTimeScoreLimitShown && PlayerDataManager::HighScore() >= _oneTimeScoreLimit) {
        _oneTimeScoreLimitShown = true;
        Store().SetInt(SCROE_LIMIT_SHOWN_KEY, 1);
        return true;
    }
    if (_sessionLimitIndex < static_cast<int>(_oneTimeSessionLimits.size())) {
        // With limits {3, 10} and 12 sessions, two calls in a row return true and move the index
        // to 1, then 2. Until the index passes the last entry, the repeating limit isn't looked
        // at.
        if (_playedSessions < _oneTimeSessionLimits[static_cast<std::size_t>(_sessionLimitIndex)])
            return false;
        ++_sessionLimitIndex;
        Store().SetInt(SESSION_LIMIT_INDEX_KEY, _sessionLimitIndex);
        return true;
    }
    // Zero or less turns the repeating request off and keeps the modulo below from dividing by
    // zero.
    if (_repeatingSessionLimit <= 0 || _playedSessions < _repeatingSessionLimit) return false;
    // Keeps the surplus: 12 sessions with a limit of 5 leave 2, so three more make it due again.
    _playedSessions %= _repeatingSessionLimit;
    Store().SetInt(PLAYED_SESSIONS_KEY, _playedSessions);
    return true;
}

void RateUsPopupController::ShowPopup(engine::Transform* canvas, std::function<void()> callback) {
    engine::GameObject* object =
        engine::Engine::Instance().resources().Instantiate(RateUsPopup::Path, canvas);
    RateUsPopup* popup = object ? object->GetComponent<RateUsPopup>() : nullptr;
    if (!popup) {
        engine::Log::Error("Couldn't load RateUs Popup from Resources");
        if (object) engine::GameObject::Destroy(object);
        // Lets the caller's flow go on without the popup; the ban flag stays as it was.
        if (callback) callback();
        return;
    }
    // The handler captures this, so the controller must outlive the popup. The ban is stored
    // before the callback runs, so code called from there already sees it.
    popup->Init([this, callback = std::move(callback)](bool banned) {
        _bannedFromReview = banned;
        Store().SetInt(BANNED_FROM_REVIEW_KEY, banned ? 1 : 0);
        if (callback) callback();
    });
}

} // namespace tessara
