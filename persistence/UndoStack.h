#pragma once
// The undo history of a running game: one snapshot per move, taken before the move, oldest first.
// There is no depth limit; a whole game's history is kept and written on every pause.
//
// Its stored text is kept with it: each snapshot is encoded once, when the text is first asked for
// after the snapshot was pushed, so writing the history after one more move costs that move's
// snapshot plus copying the bytes. A quarter turn rewrites every board; the rest of each snapshot's
// text (shapes, boosters, score history) is kept and only the boards are encoded again.

#include "persistence/GameStateRecords.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessara::SavedGame {

class UndoStack {
public:
    // Oldest first; the top of the stack is the last element. Stored as the member "states". Read it
    // freely; change it only through Push, Pop and TurnBoards, which keep the stored text in step.
    std::vector<GameState> states;

    int Count() const { return static_cast<int>(states.size()); }
    bool Empty() const { return states.empty(); }
    void Push(GameState state) { states.push_back(std::move(state)); }
    // Removes and returns the top snapshot. The stack must not be empty.
    GameState Pop();
    const GameState& Top() const { return states.back(); }
    // Replaces every snapshot's board by `turn` of it (the board was turned a quarter).
    void TurnBoards(const std::function<BoardData(const BoardData&)>& turn);

    // The stored text {"states":[...]}, compact, members in field order. Encodes only the snapshots
    // pushed (or turned) since the last call; cheap to ask for after every move.
    const std::string& JsonText() const;

private:
    // Where snapshot i lies in text_: [begin, end), its members after the board from rest.
    struct Span {
        std::size_t begin = 0;
        std::size_t rest = 0;
        std::size_t end = 0;
    };
    void Truncate(std::size_t count) const;

    // The text of the first spans_.size() snapshots, closed with "]}".
    mutable std::string text_;
    mutable std::vector<Span> spans_;
    // The boards of the encoded snapshots changed since they were encoded.
    mutable bool boardsTurned_ = false;
};

std::string ToJsonText(const UndoStack& stack);
// Strict reader: any unreadable snapshot makes the whole stack unreadable (nullopt, reason in `error`).
std::optional<UndoStack> ParseUndoStack(std::string_view text, std::string* error);

} // namespace tessara::SavedGame
