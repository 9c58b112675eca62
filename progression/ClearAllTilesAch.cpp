/*
 * Completes the achievement in one step when the board empties in a running, non-tutorial game at
 * targetStage or later.
 */
#include "progression/ClearAllTilesAch.h"

#include "progression/GameSessionView.h"

namespace tessara {

void ClearAllTilesAch::Handle(const Events::BoardEmptiedMessage&) {
    const GameSessionView* session = Session();
    if (!session || session->GetGameOverFlag() || session->CurrentStage() < targetStage ||
        session->IsTutorial())
        return;
    ChangeProgress(100);
}

bool ClearAllTilesAch::ReadSettings(const engine::Json& json, std::string& error) {
    auto it = json.find("targetStage");
    // ReadPositive does not fit here, because 0 is a valid stage; 1000 is the highest accepted.
    if (it == json.end() || !it->is_number_integer() || it->get<long long>() < 0 ||
        it->get<long long>() > 1000) {
        error = "\"targetStage\" must be a whole number from 0";
        return false;
    }
    targetStage = it->get<int>();
    return true;
}

} // namespace tessara
