#pragma once
// The undo history of a running game: one snapshot per move, taken before the move, oldest first.
// There is no depth limit; a whole game's history is kept and written on every pause.

#include "persistence/GameStateRecords.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessara::SavedGame {

class UndoStack {
public:
    // Oldest first; the top of the stack is the last element. Stored as the member "states".
    std::vector<GameState> states;

    int Count() const { return static_cast<int>(states.size()); }
    bool Empty() const { return states.empty(); }
    void Push(GameState state) { states.push_back(std::move(state)); }
    // Removes and returns the top snapshot. The stack must not be empty.
    GameState Pop();
    GameState& Top() { return states.back(); }
};

std::string ToJsonText(const UndoStack& stack);
// Strict reader: any unreadable snapshot makes the whole stack unreadable (nullopt, reason in `error`).
std::optional<UndoStack> ReadUndoStack(const engine::Json& json, std::string* error);
std::optional<UndoStack> ParseUndoStack(std::string_view text, std::string* error);

} // namespace tessara::SavedGame
