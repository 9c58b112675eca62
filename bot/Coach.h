#pragma once
// Looks back over a finished game with the bot's move search. At every dropped shape it searches the
// board the player had, with the shapes the player was offered, in every orientation of the board, and
// marks the move when the search's best is clearly better than what the player did: it clears at
// least `layerMargin` more line layers, or as many and leaves at least `holeMargin` fewer isolated
// holes. A move the search itself would make is never marked, so a game of best moves gets no mark.

#include "bot/MoveChooser.h"
#include "persistence/MoveHistory.h"
#include "ui/ReplayTimeline.h"

#include <atomic>
#include <optional>
#include <vector>

namespace tessara {

class Coach {
public:
    int layerMargin = 1;
    int holeMargin = 2;

    // The marked moves, in move order. A set `stop` ends the search between two moves (the marks found so
    // far are returned): the game that wanted them has gone.
    std::vector<CoachMark> Analyse(const SavedGame::MoveHistory& history,
                                   const std::atomic<bool>* stop = nullptr) const;
    // The mark for one dropped shape, none when the player's move was good enough (or the record does
    // not describe a drop that fits `before`).
    std::optional<CoachMark> Judge(const model::BoardGrid& before, const SavedGame::MoveRecord& move) const;
};

} // namespace tessara
