#pragma once
// The moves of the game in flight, kept for the replay and the coach after the game: the board the game
// started from and, for every move, what was done and the board it left. It is stored under the settings
// key "MoveHistory" beside the running game, so a resumed game can still be replayed, and begins afresh
// with every new game. The undo history cannot serve here: an undo takes its snapshot away, and it is
// gone once the game is over.
//
// The stored text is JSON. Reading it is strict: every board must match the digest stored with it and
// every size stays within the saved-game limits, so a damaged text is refused as a whole instead of
// replaying a board that never was.

#include "core/model/BoardGrid.h"
#include "core/model/GridCoord.h"
#include "core/model/Placement.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessara::SavedGame {

enum class MoveKind : int {
    // A shape dropped from the tray.
    Place = 0,
    // A quarter turn of the board.
    Turn = 1,
    // A drill, a detonator or anything else that changed the board or the tray.
    Other = 2,
    // An undo: the board went back to an earlier one.
    Undo = 3,
};

struct MoveRecord {
    MoveKind kind = MoveKind::Place;
    // Place: the dropped shape's index in `offered`, and the cell under its origin cell.
    int shapeIndex = -1;
    GridCoord cell;
    // Place: every shape the tray offered just before the drop, in slot order.
    std::vector<model::Footprint> offered;
    // Turn: +1 for a turn to the left, -1 for one to the right.
    int turn = 0;
    // The board once the move was over (lines cleared, bombs gone off).
    model::BoardGrid after;

    // The dropped shape, none for other kinds or a bad index.
    const model::Footprint* Placed() const;
    bool operator==(const MoveRecord&) const = default;
};

class MoveHistory {
public:
    static constexpr const char* Key = "MoveHistory";
    // Far above any game; a longer stored history is refused.
    static constexpr std::size_t MaxMoves = 100000;

    model::BoardGrid start;
    std::vector<MoveRecord> moves;

    int Count() const { return static_cast<int>(moves.size()); }
    // The board just before move `index` (the start board for 0); `index` in 0..Count().
    const model::BoardGrid& BoardBefore(int index) const;
    const model::BoardGrid& Final() const { return BoardBefore(Count()); }

    bool operator==(const MoveHistory&) const = default;
};

std::string ToJsonText(const MoveHistory& history);
// Nullopt with the reason in `error` for any text that is not a whole, consistent history.
std::optional<MoveHistory> ParseMoveHistory(std::string_view text, std::string* error);

// A board as one line of text: its cells row by row (y outer, x inner) separated by ',', each "#" for a
// hole or its block types bottom first as digits ("" for an empty cell).
std::string EncodeBoard(const model::BoardGrid& grid);
std::optional<model::BoardGrid> DecodeBoard(std::string_view text);

} // namespace tessara::SavedGame
