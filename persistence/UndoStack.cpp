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

engine::Json ToJson(const UndoStack& stack) {
    engine::Json states = engine::Json::array();
    for (const GameState& state : stack.states)
        states.push_back(ToJson(state));
    return engine::Json{{"states", std::move(states)}};
}

std::string ToJsonText(const UndoStack& stack) {
    return engine::DumpJson(ToJson(stack));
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
