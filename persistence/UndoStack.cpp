/*
 * Keeps the undo history in two forms side by side: snapshots in entries_, and their JSON in text_
 * with spans_ marking where each one lies. The spans cover the oldest entries, and an entry
 * without a built state must have a span, since Decode rebuilds it from there. Push adds only a
 * state, and JsonText later encodes the entries past the last span. Pop and TurnBoards keep text
 * and spans in step with the entries, and OwnText separates a shared text before it is changed in
 * place.
 */
#include "persistence/UndoStack.h"

#include "persistence/CompactStateReader.h"

#include <atomic>
#include <cassert>
#include <utility>

namespace tessara::SavedGame {

namespace {

constexpr std::string_view kOpening = R"({"states":[)";
constexpr std::string_view kClosing = "]}";
// What a snapshot's text starts with, before its board.
constexpr std::string_view kBoardMember = R"({"boardData":)";

// The -1 matches no real board size, so BoardsAre fails for a history with a non-square board.
int SquareSize(const BoardData& board) {
    return board.IsSquare() ? board.Size() : -1;
}

// The general reader: any layout the JSON form allows, read through the on-demand reader, with an
// error text naming what is wrong.
std::optional<std::vector<GameState>> ReadStates(std::string_view text, std::string* error) {
    std::vector<GameState> states;
    StoredStateMemo memo;
    // Returns false so that a callback can record the reason and stop the reading in one
    // statement.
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
                // Unknown members are skipped, and an object without "states" reads as an empty
                // history.
                if (name != "states") return member.Skip();
                if (!member.IsArray())
                    return fail(MemberError("UndoStack", "states",
                                            std::string("expected an array, found ") + member.TypeName()));
                // If "states" appears twice, the later array replaces the earlier one instead of
                // adding to it.
                states.clear();
                return member.ForEachElement([&](std::size_t i, engine::JsonStreamValue& entry) {
                    std::string reason;
                    std::optional<GameState> state = ReadGameState(entry, memo, &reason);
                    if (!state) return fail("UndoStack.states[" + std::to_string(i) + "]: " + reason);
                    states.push_back(std::move(*state));
                    return true;
                });
            });
        },
        error);
    if (!read) return std::nullopt;
    return states;
}

} // namespace

void UndoStack::Push(GameState state) {
    const int size = SquareSize(state.boardData);
    entries_.push_back({std::move(state), size});
}

GameState UndoStack::Pop() {
    assert(!entries_.empty() && "Pop on an empty undo stack: check Count() or HasAvailableUndo first");
    Entry& entry = entries_.back();
    // Decoding needs the last entry's span, so it has to happen before the entry and its text are
    // removed.
    GameState top = entry.state ? std::move(*entry.state) : Decode(entries_.size() - 1);
    entries_.pop_back();
    // The text is cut at once. If B were popped and C pushed with B's span still there, the counts
    // would match and JsonText would return B's text for C.
    Truncate(entries_.size());
    return top;
}

const GameState& UndoStack::At(int index) const {
    assert(index >= 0 && index < Count());
    const Entry& entry = entries_[static_cast<std::size_t>(index)];
    // The built snapshot stays in the entry, so later calls reuse it. This writes to the entry
    // although At is const, so two threads must not share one history without a lock.
    if (!entry.state) entry.state = Decode(static_cast<std::size_t>(index));
    return *entry.state;
}

bool UndoStack::BoardsAre(int size) const {
    // An empty history passes for any size.
    for (const Entry& entry : entries_)
        if (entry.boardSize != size) return false;
    return true;
}

std::string_view UndoStack::TextOf(std::size_t index) const {
    const Span& span = spans_[index];
    return std::string_view(*text_).substr(span.begin, span.end - span.begin);
}

std::string& UndoStack::OwnText() const {
    if (!text_) {
        text_ = std::make_shared<std::string>();
    } else if (text_.use_count() > 1) {
        // The other history keeps the old string; this one goes on with its own copy. The spans
        // stay right because they are offsets.
        text_ = std::make_shared<std::string>(*text_);
    } else {
        // The other history let go of the text (on its own thread): what it did with it is done.
        std::atomic_thread_fence(std::memory_order_acquire);
    }
    return *text_;
}

GameState UndoStack::Decode(std::size_t index) const {
    // Only snapshots read from a text the compact reader checked are held as text, so this reads.
    GameState state;
    const std::string_view text = TextOf(index);
    if (CompactStateReader(text).State(state)) return state;
    assert(false && "a snapshot checked at restore no longer reads");
    return ParseGameState(text, nullptr).value_or(GameState{});
}

BoardData UndoStack::BoardOf(std::size_t index) const {
    if (entries_[index].state) return entries_[index].state->boardData;
    const Span& span = spans_[index];
    BoardData board;
    // Skips the 13 characters of the opening brace and member name, so that only the board up to
    // span.rest is parsed. If that fails, the whole snapshot is decoded.
    const std::size_t begin = span.begin + kBoardMember.size();
    if (!CompactStateReader(std::string_view(*text_).substr(begin, span.rest - begin)).Board(board))
        board = Decode(index).boardData;
    return board;
}

void UndoStack::TurnBoards(const std::function<BoardData(const BoardData&)>& turn) {
    Truncate(entries_.size());
    if (!spans_.empty()) {
        // Every encoded board is turned and encoded again; the rest of each snapshot is copied.
        const std::string& text = *text_;
        std::string turned;
        turned.reserve(text.size());
        turned.append(kOpening);
        for (std::size_t i = 0; i < spans_.size(); ++i) {
            if (i) turned.push_back(',');
            Span& span = spans_[i];
            Entry& entry = entries_[i];
            // BoardOf still reads the old text: text_ is replaced after the loop, and each span is
            // overwritten only once its old range has been copied.
            BoardData board = turn(BoardOf(i));
            const std::size_t begin = turned.size();
            turned.push_back('{');
            engine::JsonTextWriter(turned).Put("boardData", board);
            const std::size_t rest = turned.size();
            // This range ends with the snapshot's closing brace, so none is added here.
            turned.append(text, span.rest, span.end - span.rest);
            span = {begin, rest, turned.size()};
            entry.boardSize = SquareSize(board);
            if (entry.state) entry.state->boardData = std::move(board);
        }
        turned.append(kClosing);
        text_ = std::make_shared<std::string>(std::move(turned));
    }
    // Entries past the last span are not encoded yet, so they surely hold a state, and turning
    // that is enough.
    for (std::size_t i = spans_.size(); i < entries_.size(); ++i) {
        Entry& entry = entries_[i];
        entry.state->boardData = turn(entry.state->boardData);
        entry.boardSize = SquareSize(entry.state->boardData);
    }
}

void UndoStack::Truncate(std::size_t count) const {
    if (spans_.size() <= count || !text_) return;
    spans_.resize(count);
    std::string& text = OwnText();
    // With snapshots A and B and a count of 1, the text is cut at the end of A, which also drops
    // the comma, and closed again. With a count of 0 only the opening remains, giving
    // {"states":[]}.
    text.resize(count == 0 ? kOpening.size() : spans_.back().end);
    text.append(kClosing);
}

const std::string& UndoStack::JsonText() const {
    if (!text_) {
        OwnText().append(kOpening).append(kClosing);
        spans_.clear();
    }
    Truncate(entries_.size());
    // With nothing new to encode, even a shared text is returned without a copy. The reference is
    // for immediate use: a later Pop or TurnBoards changes or replaces the string.
    if (spans_.size() == entries_.size()) return *text_;

    std::string& text = OwnText();
    // Takes off the closing "]}" so that new snapshots can follow the last one; it is put back
    // after the loop.
    text.resize(text.size() - kClosing.size());
    // Snapshots of one game differ little in size, so the last one encoded sizes what is left.
    const std::size_t first = spans_.size();
    for (std::size_t i = first; i < entries_.size(); ++i) {
        const GameState& state = *entries_[i].state;
        if (i) text.push_back(',');
        Span span;
        span.begin = text.size();
        text.push_back('{');
        engine::JsonTextWriter members(text);
        state.WriteBoard(members);
        span.rest = text.size();
        state.WriteRest(members);
        text.push_back('}');
        span.end = text.size();
        spans_.push_back(span);
        // The estimate adds one byte for the comma and a quarter as margin: if the first snapshot
        // takes 199 bytes and four were to be encoded, 200 * 4 * 5 / 4 reserves 1000 bytes more,
        // which avoids repeated regrowth.
        if (i == first && entries_.size() - first > 1)
            text.reserve(text.size() + (span.end - span.begin + 1) * (entries_.size() - first) * 5 / 4);
    }
    text.append(kClosing);
    return text;
}

std::optional<UndoStack> UndoStack::Read(std::string text, std::string* error) {
    std::vector<CompactStateReader::Snapshot> snapshots;
    if (CompactStateReader(text).History(snapshots)) {
        UndoStack stack;
        // The entries start without a state; the spans filled in below are what Decode will build
        // them from.
        stack.entries_.resize(snapshots.size());
        stack.spans_.reserve(snapshots.size());
        for (std::size_t i = 0; i < snapshots.size(); ++i) {
            const CompactStateReader::Snapshot& read = snapshots[i];
            stack.entries_[i].boardSize = read.boardSize;
            stack.spans_.push_back({read.begin, read.rest, read.end});
        }
        // Moving the string does not disturb the spans, which hold offsets and not pointers.
        stack.text_ = std::make_shared<std::string>(std::move(text));
        return stack;
    }
    return ReadAnyLayout(text, error);
}

std::optional<UndoStack> UndoStack::ReadAnyLayout(std::string_view text, std::string* error) {
    std::optional<std::vector<GameState>> states = ReadStates(text, error);
    if (!states) return std::nullopt;
    UndoStack stack;
    stack.entries_.reserve(states->size());
    // The source text is not kept, so the first JsonText encodes every snapshot anew in the
    // compact form.
    for (GameState& state : *states)
        stack.Push(std::move(state));
    return stack;
}

std::string ToJsonText(const UndoStack& stack) {
    return stack.JsonText();
}

std::optional<UndoStack> ParseUndoStack(std::string_view text, std::string* error) {
    return UndoStack::Read(std::string(text), error);
}

} // namespace tessara::SavedGame
