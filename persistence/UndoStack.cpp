#include "persistence/UndoStack.h"

#include <cassert>
#include <utility>

namespace tessara::SavedGame {

namespace {

constexpr std::string_view kOpening = R"({"states":[)";
constexpr std::string_view kClosing = "]}";

} // namespace

GameState UndoStack::Pop() {
    assert(!states.empty() && "Pop on an empty undo stack: check Count() or HasAvailableUndo first");
    GameState top = std::move(states.back());
    states.pop_back();
    Truncate(states.size());
    return top;
}

void UndoStack::TurnBoards(const std::function<BoardData(const BoardData&)>& turn) {
    for (GameState& state : states)
        state.boardData = turn(state.boardData);
    boardsTurned_ = true;
}

void UndoStack::Truncate(std::size_t count) const {
    if (spans_.size() <= count || text_.empty()) return;
    spans_.resize(count);
    text_.resize(count == 0 ? kOpening.size() : spans_.back().end);
    text_.append(kClosing);
}

const std::string& UndoStack::JsonText() const {
    if (text_.empty()) {
        text_.append(kOpening).append(kClosing);
        spans_.clear();
    }
    Truncate(states.size());
    if (boardsTurned_) {
        // Every board is encoded again; the rest of each snapshot is copied from the old text.
        std::string turned;
        turned.reserve(text_.size());
        turned.append(kOpening);
        for (std::size_t i = 0; i < spans_.size(); ++i) {
            if (i) turned.push_back(',');
            Span& span = spans_[i];
            const std::size_t begin = turned.size();
            turned.push_back('{');
            engine::JsonTextWriter members(turned);
            states[i].WriteBoard(members);
            const std::size_t rest = turned.size();
            turned.append(text_, span.rest, span.end - span.rest);
            span = {begin, rest, turned.size()};
        }
        turned.append(kClosing);
        text_ = std::move(turned);
        boardsTurned_ = false;
    }
    if (spans_.size() == states.size()) return text_;

    text_.resize(text_.size() - kClosing.size());
    // Snapshots of one game differ little in size, so the last one encoded sizes what is left.
    const std::size_t first = spans_.size();
    for (std::size_t i = first; i < states.size(); ++i) {
        if (i) text_.push_back(',');
        Span span;
        span.begin = text_.size();
        text_.push_back('{');
        engine::JsonTextWriter members(text_);
        states[i].WriteBoard(members);
        span.rest = text_.size();
        states[i].WriteRest(members);
        text_.push_back('}');
        span.end = text_.size();
        spans_.push_back(span);
        if (i == first && states.size() - first > 1)
            text_.reserve(text_.size() + (span.end - span.begin + 1) * (states.size() - first) * 5 / 4);
    }
    text_.append(kClosing);
    return text_;
}

std::string ToJsonText(const UndoStack& stack) {
    return stack.JsonText();
}

std::optional<UndoStack> ParseUndoStack(std::string_view text, std::string* error) {
    UndoStack stack;
    StoredStateMemo memo;
    const auto fail = [&](std::string reason) {
        if (error) *error = std::move(reason);
        return false;
    };
    const bool read = engine::ReadJsonStream(
        text,
        [&](engine::JsonStreamValue& value) {
            if (!value.IsObject())
                return fail(std::string("UndoStack: expected an object, found ") + value.TypeName());
            return value.ForEachMember([&](std::string_view name, engine::JsonStreamValue& member) {
                if (name != "states") return member.Skip();
                if (!member.IsArray())
                    return fail(MemberError("UndoStack", "states",
                                            std::string("expected an array, found ") + member.TypeName()));
                stack.states.clear();
                return member.ForEachElement([&](std::size_t i, engine::JsonStreamValue& entry) {
                    std::string reason;
                    std::optional<GameState> state = ReadGameState(entry, memo, &reason);
                    if (!state) return fail("UndoStack.states[" + std::to_string(i) + "]: " + reason);
                    stack.states.push_back(std::move(*state));
                    return true;
                });
            });
        },
        error);
    if (!read) return std::nullopt;
    return stack;
}

} // namespace tessara::SavedGame
