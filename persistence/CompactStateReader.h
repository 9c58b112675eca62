#pragma once
// A quick reader of the texts the game itself writes: a snapshot or an undo history in exactly the
// compact form of the direct writer (members in field order, every member present, no whitespace,
// integers in their shortest form). It holds a text to the same limits as the general reader, but
// goes through it in one pass without a parser or a document, and can check a snapshot without
// building it.
//
// It answers only "read" or "not read": anything it does not expect - another layout, a value out
// of range, a shape that does not check out - makes it give up, and the general reader then reads
// the text again and names what is wrong. So it never accepts a text the general reader refuses, and
// what it builds is what the general reader would build.

#include "persistence/GameStateRecords.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace tessara::SavedGame {

class CompactStateReader {
public:
    // Where one snapshot of a history lies in its text: [begin, end), its members after the board
    // from rest. boardSize is the number of rows when every row has as many cells, else -1.
    struct Snapshot {
        std::size_t begin = 0;
        std::size_t rest = 0;
        std::size_t end = 0;
        int boardSize = 0;
    };

    explicit CompactStateReader(std::string_view text) : text_(text), at_(text.data()) {}

    // The whole text is a history {"states":[...]}: every snapshot is checked, none is built, and
    // where each lies is added to `snapshots`.
    bool History(std::vector<Snapshot>& snapshots);
    // The whole text is one snapshot, built into `out`.
    bool State(GameState& out);
    // The whole text is one board {"Rows":[...]}, built into `out`.
    bool Board(BoardData& out);

private:
    // One snapshot object from the reading position; built into `out` unless it is null.
    bool ReadState(GameState* out, Snapshot& where);
    bool ReadBoard(BoardData* out, int& boardSize);
    bool ReadShapes(std::vector<ShapeData>* out);
    // One shape object in the writer's form; its bounds and consistency are the caller's to check.
    bool ReadShape(ShapeData& out);
    bool ReadCell(GridCoord& out);
    // A text without escapes or characters outside printable ASCII.
    bool ReadPlainString(std::string& out);
    bool ReadBoosters(std::vector<BoosterData>* out);
    bool ReadScores(std::vector<int>* out);
    // An integer within int, in its shortest form (no leading zeros, no fraction, no exponent).
    bool ReadInteger(long long& out, bool allowNegative);
    bool ReadCount(int& out);
    // The text `literal` at the reading position, stepped over.
    bool Expect(std::string_view literal);
    bool Next(char c);
    // One JSON object's text from the reading position to its closing brace, strings minded.
    bool ObjectText(std::string_view& out);
    bool AtEnd() const { return at_ == text_.data() + text_.size(); }
    std::size_t Offset() const { return static_cast<std::size_t>(at_ - text_.data()); }

    std::string_view text_;
    const char* at_;
    // The score history of the snapshot checked last, without its closing bracket, and its length:
    // the next snapshot's usually starts with it, and that part needs no second look.
    std::string_view lastScores_;
    std::size_t lastScoreCount_ = 0;
    StoredShapeCache shapes_;
};

} // namespace tessara::SavedGame
