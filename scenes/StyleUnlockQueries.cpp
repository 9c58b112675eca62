#include "scenes/StyleUnlockQueries.h"

#include "core/Board.h"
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
    // No studio-server connection and no store exist in this build yet: the social-network and
    // unlimited-play conditions wait for their messages.
    StyleUnlockCondition::SetGameQueries(std::move(queries));
}

} // namespace tessara
