/*
 * Replays each recorded drop on the board it was made on and compares the outcome with the best
 * move the search finds there. Analyse walks the history and rebuilds the board for each drop;
 * Judge does the comparison and keeps no state between moves.
 */
#include "bot/Coach.h"

namespace tessara {

std::optional<CoachMark> Coach::Judge(const model::BoardGrid& before,
                                      const SavedGame::MoveRecord& move) const {
    const model::Footprint* placed = move.Placed();
    if (!placed || !MoveChooser::Fits(before, *placed, move.cell)) return std::nullopt;
    CoachMark mark;
    const model::BoardGrid after = MoveChooser::Drop(before, *placed, move.cell, &mark.playerLayers);
    mark.playerHoles = MoveChooser::CountIsolatedHoles(after);

    const std::optional<ChosenMove> best = MoveChooser{}.Choose(before, move.offered);
    if (!best) return std::nullopt;
    const bool moreLayers = best->layersCleared >= mark.playerLayers + layerMargin;
    // Holes count only when the cleared layers are equal. With a margin of 2, a player's 5 holes
    // are marked against a best of 3 but not against 4.
    const bool fewerHoles =
        best->layersCleared == mark.playerLayers && best->isolatedHoles + holeMargin <= mark.playerHoles;
    if (!moreLayers && !fewerHoles) return std::nullopt;
    mark.shapeIndex = best->shapeIndex;
    mark.turns = best->turns;
    mark.cell = best->cell;
    mark.betterLayers = best->layersCleared;
    mark.betterHoles = best->isolatedHoles;
    return mark;
}

std::vector<CoachMark> Coach::Analyse(const SavedGame::MoveHistory& history,
                                      const std::atomic<bool>* stop) const {
    std::vector<CoachMark> marks;
    for (int i = 0; i < history.Count(); ++i) {
        if (stop && stop->load(std::memory_order_relaxed)) break;
        const SavedGame::MoveRecord& move = history.moves[static_cast<std::size_t>(i)];
        if (move.kind != SavedGame::MoveKind::Place) continue;
        if (std::optional<CoachMark> mark = Judge(history.BoardBefore(i), move)) {
            // Judge leaves this unset. The index is into the whole history, other kinds of record
            // included.
            mark->move = i;
            marks.push_back(*mark);
        }
    }
    return marks;
}

} // namespace tessara
