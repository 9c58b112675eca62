#pragma once
// The undo history of a running game: one snapshot per move, taken before the move, oldest first.
// There is no depth limit; a whole game's history is kept and written on every pause.
//
// Its stored text is kept with it: each snapshot is encoded once, when the text is first asked for
// after the snapshot was pushed, so writing the history after one more move costs that move's
// snapshot plus copying the bytes. A restored history keeps the text it was read from (when that is
// the game's own compact form) and builds a snapshot from its part of the text only when the
// snapshot is asked for - an undo needs one - after the whole text was checked as strictly as the
// general reader checks it. A quarter turn rewrites every board; the rest of each snapshot's text
// (shapes, boosters, score history) is kept and only the boards are encoded again.

#include "persistence/GameStateRecords.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessara::SavedGame {

class UndoStack {
public:
    int Count() const { return static_cast<int>(entries_.size()); }
    bool Empty() const { return entries_.empty(); }
    void Push(GameState state);
    // Removes and returns the top snapshot. The stack must not be empty.
    GameState Pop();
    // The top snapshot (the last pushed); the stack must not be empty.
    const GameState& Top() const { return At(Count() - 1); }
    // Snapshot `index`, oldest first (0 <= index < Count()).
    const GameState& At(int index) const;
    // Replaces every snapshot's board by `turn` of it (the board was turned a quarter).
    void TurnBoards(const std::function<BoardData(const BoardData&)>& turn);
    // True when every snapshot's board is `size` x `size`.
    bool BoardsAre(int size) const;

    // The stored text {"states":[...]}, compact, members in field order. Encodes only the snapshots
    // pushed since the last call; cheap to ask for after every move.
    const std::string& JsonText() const;

    // Reads a stored text strictly: any unreadable snapshot makes the whole stack unreadable (nullopt,
    // reason in `error`). A text in the game's own form is kept as the history's text, not copied.
    static std::optional<UndoStack> Read(std::string text, std::string* error);
    // The general reader alone, for any layout the JSON form allows (Read falls back on it).
    static std::optional<UndoStack> ReadAnyLayout(std::string_view text, std::string* error);

private:
    // Where snapshot i lies in text_: [begin, end), its members after the board from rest.
    struct Span {
        std::size_t begin = 0;
        std::size_t rest = 0;
        std::size_t end = 0;
    };
    struct Entry {
        // Built on first use for a snapshot that so far is only text.
        mutable std::optional<GameState> state;
        // The board's rows when it is square, else -1 (known without building the board).
        int boardSize = 0;
    };
    void Truncate(std::size_t count) const;
    // Builds snapshot `index` from its text.
    GameState Decode(std::size_t index) const;
    // The board of snapshot `index`, from the snapshot or from its text.
    BoardData BoardOf(std::size_t index) const;
    std::string_view TextOf(std::size_t index) const;
    // The text to change: copied first while another history (a copy of this one) shares it.
    std::string& OwnText() const;

    std::vector<Entry> entries_;
    // The text of the first spans_.size() snapshots, closed with "]}". A copy of the history shares
    // it until either changes it, so handing a long restored history to the per-move writer copies
    // no text on the main thread.
    mutable std::shared_ptr<std::string> text_;
    mutable std::vector<Span> spans_;
};

std::string ToJsonText(const UndoStack& stack);
// Strict reader: any unreadable snapshot makes the whole stack unreadable (nullopt, reason in `error`).
std::optional<UndoStack> ParseUndoStack(std::string_view text, std::string* error);

} // namespace tessara::SavedGame
