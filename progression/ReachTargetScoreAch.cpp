/*
 * Completes in one step, from 0 to 100, on the first score message that meets every condition.
 */
#include "progression/ReachTargetScoreAch.h"

#include "progression/GameSessionView.h"

namespace tessara {

void ReachTargetScoreAch::Handle(const Events::ScoreChangedMessage& message) {
    if (message.score < targetScore) return;
    const GameSessionView* session = Session();
    // Without a registered session no booster counts as used.
    const bool usedBooster = session && session->UsedBooster();
    if ((canUseItems || !usedBooster) && !IsTutorial()) ChangeProgress(100);
}

bool ReachTargetScoreAch::ReadSettings(const engine::Json& json, std::string& error) {
    if (!ReadPositive(json, "targetScore", targetScore, error)) return false;
    auto it = json.find("canUseItems");
    if (it != json.end() && !it->is_boolean()) {
        error = "\"canUseItems\" must be true or false";
        return false;
    }
    // An absent setting means true, whatever the field held before; a null one was rejected above.
    canUseItems = it == json.end() || it->get<bool>();
    return true;
}

} // namespace tessara
