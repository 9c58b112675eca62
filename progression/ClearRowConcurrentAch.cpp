/*
 * Completes in one step on a big enough move: 3 rows on a side-8 board need 24 tiles.
 */
#include "progression/ClearRowConcurrentAch.h"

namespace tessara {

void ClearRowConcurrentAch::Handle(const Events::LineClearedMessage& message) {
    if (message.tilesAmount >= targetRows * message.boardSize && !IsTutorial()) ChangeProgress(100);
}

bool ClearRowConcurrentAch::ReadSettings(const engine::Json& json, std::string& error) {
    return ReadPositive(json, "targetRows", targetRows, error);
}

} // namespace tessara
