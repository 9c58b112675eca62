#include "persistence/UndoStack.h"

#include <cassert>
#include <utility>

namespace tessara::SavedGame {

GameState UndoStack::Pop() {
    assert(!states.empty() && "Pop on an empty undo stack: check Count() or HasAvailableUndo first");
    GameState top = std::move(states.back());
    states.pop_back();
    return top;
}

std::string ToJsonText(const UndoStack& stack) {
    std::string out = R"({"states":[)";
    for (std::size_t i = 0; i < stack.states.size(); ++i) {
        if (i) out.push_back(',');
        AppendJsonText(stack.states[i], out);
        // Snapshots of one game differ little in size (the score history grows by one entry a move),
        // so the first one sizes the buffer and it grows at most once or twice for the whole history.
        if (i == 0) out.reserve(out.size() * stack.states.size() + out.size() / 4 + 16);
    }
    out.append("]}");
    return out;
}

std::optional<UndoStack> ReadUndoStack(const engine::Json& json, std::string* error) {
    if (!json.is_object()) {
        if (error) *error = std::string("UndoStack: expected an object, found ") + json.type_name();
        return std::nullopt;
    }
    UndoStack stack;
    auto member = json.find("states");
    if (member == json.end()) return stack;
    if (!member->is_array()) {
        if (error)
            *error = MemberError("UndoStack", "states",
                                 std::string("expected an array, found ") + member->type_name());
        return std::nullopt;
    }
    stack.states.reserve(member->size());
    for (std::size_t i = 0; i < member->size(); ++i) {
        std::string reason;
        std::optional<GameState> state = ReadGameState((*member)[i], &reason);
        if (!state) {
            if (error) *error = "UndoStack.states[" + std::to_string(i) + "]: " + reason;
            return std::nullopt;
        }
        stack.states.push_back(std::move(*state));
    }
    return stack;
}

std::optional<UndoStack> ParseUndoStack(std::string_view text, std::string* error) {
    std::optional<engine::Json> json = engine::ParseJson(text, error);
    if (!json) return std::nullopt;
    return ReadUndoStack(*json, error);
}

} // namespace tessara::SavedGame
