#include "scenes/StyleUnlockQueries.h"

#include "core/Board.h"
#include "monetisation/PurchaseHandler.h"
#include "progression/StyleUnlockCondition.h"
#include "ui/GameManager.h"

namespace tessara {

void InstallStyleUnlockQueries() {
    StyleUnlockCondition::GameQueries queries;
    queries.isTutorial = [] {
        const GameManager* driver = GameManager::Instance();
        return driver && driver->IsTutorial();
    };
    queries.usedBooster = [] {
        const GameManager* driver = GameManager::Instance();
        return driver && driver->UsedBooster();
    };
    queries.boardSide = [](const Board* board) { return board ? board->Size : 0; };
    queries.unlimitedPlayBought = [] {
        return PurchaseHandler::ExistingInstance() &&
               PurchaseHandler::HasBought(PurchaseHandler::unlimitedPlayID);
    };
    // No studio-server connection exists in this build yet: the social-network condition waits for
    // its message.
    StyleUnlockCondition::SetGameQueries(std::move(queries));
}

} // namespace tessara
