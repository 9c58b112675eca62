/*
 * Builds achievements from JSON and carries their progress from a change to the report and the
 * unlock. FromAsset logs what FromJson rejects; FromJson picks a maker by kind, fills in the ids
 * and leaves the rest to the kind's ReadSettings. Later, ChangeProgress and SetProgress both end
 * in Changed, which reports and, at 100 or more, unlocks. LoadProgress bypasses that path, so a
 * value read from the service is not sent back to it.
 */
#include "progression/BaseAch.h"

#include "progression/BreakHighscoreAch.h"
#include "progression/CheckLeaderboardAch.h"
#include "progression/ClearAllTilesAch.h"
#include "progression/ClearRowConcurrentAch.h"
#include "progression/ClearRowConsecutivelyAch.h"
#include "progression/GameSessionView.h"
#include "progression/InvitesSentAch.h"
#include "progression/ReachTargetScoreAch.h"
#include "progression/SessionLengthAch.h"
#include "progression/TutorialCompleteAch.h"

#include "infra/EventAggregator.h"
#include "services/AchievementsService.h"

#include "engine/platform/Log.h"
#include "engine/scene/Resources.h"

#include <fmt/format.h>

#include <functional>
#include <map>

namespace tessara {

namespace {

using Maker = std::function<std::shared_ptr<BaseAch>()>;

template <class T>
Maker MakerOf() {
    return [] { return std::make_shared<T>(); };
}

// Built on the first call. A new kind needs an entry here and its name in the error text of
// FromJson, which repeats the list by hand.
const std::map<std::string, Maker>& Kinds() {
    static const std::map<std::string, Maker> kinds = {
        {"BreakHighscoreAch", MakerOf<BreakHighscoreAch>()},
        {"CheckLeaderboardAch", MakerOf<CheckLeaderboardAch>()},
        {"ClearAllTilesAch", MakerOf<ClearAllTilesAch>()},
        {"ClearRowConcurrentAch", MakerOf<ClearRowConcurrentAch>()},
        {"ClearRowConsecutivelyAch", MakerOf<ClearRowConsecutivelyAch>()},
        {"InvitesSentAch", MakerOf<InvitesSentAch>()},
        {"ReachTargetScoreAch", MakerOf<ReachTargetScoreAch>()},
        {"SessionLengthAch", MakerOf<SessionLengthAch>()},
        {"TutorialCompleteAch", MakerOf<TutorialCompleteAch>()},
    };
    return kinds;
}

// A missing member and one that is not text both give an empty string, so the caller has a single
// case to test.
std::string TextMember(const engine::Json& json, const char* key) {
    auto it = json.find(key);
    return it != json.end() && it->is_string() ? it->get<std::string>() : std::string();
}

} // namespace

std::shared_ptr<BaseAch> BaseAch::FromJson(const engine::Json& json, const std::string& name,
                                           std::string* error) {
    auto fail = [error](const std::string& why) -> std::shared_ptr<BaseAch> {
        if (error) *error = why;
        return nullptr;
    };
    if (!json.is_object()) return fail("an achievement must be a JSON object");
    const std::string kind = TextMember(json, "kind");
    auto maker = Kinds().find(kind);
    if (maker == Kinds().end())
        return fail("unknown kind \"" + kind +
                    "\" (one of BreakHighscoreAch, CheckLeaderboardAch, "
                    "ClearAllTilesAch, ClearRowConcurrentAch, ClearRowConsecutivelyAch, InvitesSentAch, "
                    "ReachTargetScoreAch, SessionLengthAch, TutorialCompleteAch)");
    std::shared_ptr<BaseAch> ach = maker->second();
    ach->name_ = name;
    ach->iosId = TextMember(json, "iosId");
    ach->androidId = TextMember(json, "androidId");
    // Only androidId is required, because the manager files the achievement under it and reports
    // use it; iosId may stay empty.
    if (ach->androidId.empty()) return fail("\"androidId\" must be a non-empty text");
    std::string why;
    if (!ach->ReadSettings(json, why)) return fail(why);
    return ach;
}

std::shared_ptr<BaseAch> BaseAch::FromAsset(const engine::JsonAsset& asset) {
    std::string error;
    std::shared_ptr<BaseAch> ach = FromJson(asset.data, asset.name, &error);
    if (!ach) engine::Log::Error("The achievement asset " + asset.path + " is not usable: " + error);
    return ach;
}

// The range is checked as long long before the value is narrowed to int, so 3000000000 is refused
// instead of wrapping. On failure `value` keeps what it had.
bool BaseAch::ReadPositive(const engine::Json& json, const char* key, int& value, std::string& error) {
    auto it = json.find(key);
    if (it == json.end() || !it->is_number_integer() || it->get<long long>() <= 0 ||
        it->get<long long>() > 1'000'000'000) {
        error = std::string("\"") + key + "\" must be a positive whole number";
        return false;
    }
    value = it->get<int>();
    return true;
}

const GameSessionView* BaseAch::Session() {
    return GameSessionView::Current();
}

bool BaseAch::IsTutorial() {
    const GameSessionView* session = Session();
    return session && session->IsTutorial();
}

void BaseAch::Init() {
    SubscribeToEvents();
}

// The flag mirrors the bus subscription. LoadProgress reads it to avoid subscribing twice, so
// subscribe and unsubscribe through this pair only.
void BaseAch::SubscribeToEvents() {
    Events::EventAggregator::Subscribe(this);
    _subscribedToEvents = true;
}

void BaseAch::UnsubscribeFromEvents() {
    Events::EventAggregator::Unsubscribe(this);
    _subscribedToEvents = false;
}

// Acts only when the value and the subscription disagree: loading 100 while listening
// unsubscribes, a later 40 subscribes again, and 60 after that changes just the number.
void BaseAch::LoadProgress(float progress) {
    _progress = progress;
    if (progress >= 100 && _subscribedToEvents) UnsubscribeFromEvents();
    if (progress < 100 && !_subscribedToEvents) SubscribeToEvents();
}

// The sum is not capped: 60 plus 50 is kept and reported as 110, which counts as complete. Calls
// after that return before reporting anything.
void BaseAch::ChangeProgress(float progressIncrease) {
    if (IsComplete()) return;
    _progress += progressIncrease;
    Changed();
}

void BaseAch::SetProgress(float progress) {
    if (IsComplete()) return;
    _progress = progress;
    Changed();
}

// The report goes first, so the completing value is sent like any other. The callers return early
// once complete, so one completion unlocks once.
void BaseAch::Changed() {
    ReportAchievementProgress();
    if (IsComplete()) AchievementUnlocked();
}

void BaseAch::ReportAchievementProgress() {
    engine::Log::Info(fmt::format("<color=magenta> Achievement Progress Reported : {} {} >> {:.7g}</color>",
                                  androidId, name_, _progress));
    std::shared_ptr<services::IAchievementsService> service = service_.lock();
    // Nothing is queued while signed out: the service's own copy is read back at the next sign-in.
    if (!service || !service->IsAuthenticated()) return;
    // The callback captures its own copy of the id, not the achievement, which may be destroyed
    // before the service answers.
    const std::string id = androidId;
    service->ReportProgress(id, _progress, [id](bool success) {
        if (success)
            engine::Log::Info("Achievement " + id + " updated succesfully.");
        else
            engine::Log::Info("Error while updating achievement " + id);
    });
}

// When a message completes the achievement, this runs inside its Handle, so the bus gets the
// Unsubscribe call while still delivering that message.
void BaseAch::AchievementUnlocked() {
    UnsubscribeFromEvents();
    engine::Log::Info("<color=magenta> Achievement Unlocked : " + androidId + " " + name_ + "</color>");
}

} // namespace tessara
