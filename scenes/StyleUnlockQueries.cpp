/*
 * Fills the unlock conditions' query table with lambdas that capture nothing and look up their
 * source on each call, so the answers stay current as scenes come and go.
 */
#include "scenes/StyleUnlockQueries.h"

#include "core/Board.h"
#include "monetisation/PurchaseHandler.h"
#include "online/DBConnection_Ctl.h"
#include "progression/StyleUnlockCondition.h"
#include "ui/GameManager.h"

namespace tessara {

void InstallStyleUnlockQueries() {
    StyleUnlockCondition::GameQueries queries;
    queries.isTutorial = [] {
        // Without a session driver the answer is false.
        const GameManager* driver = GameManager::Instance();
        return driver && driver->IsTutorial();
    };
    queries.usedBooster = [] {
        const GameManager* driver = GameManager::Instance();
        return driver && driver->UsedBooster();
    };
    queries.boardSide = [](const Board* board) { return board ? board->Size : 0; };
    queries.facebookLinked = [] {
        // The existence check comes first, so LinkedFB is not asked before there is a connection
        // object.
        return DBConnection_Ctl::ExistingInstance() && DBConnection_Ctl::LinkedFB();
    };
    queries.unlimitedPlayBought = [] {
        return PurchaseHandler::ExistingInstance() &&
               PurchaseHandler::HasBought(PurchaseHandler::unlimitedPlayID);
    };
    StyleUnlockCondition::SetGameQueries(std::move(queries));
}

} // namespace tessara
