/*
 * Reads saved game states from their JSON text in one forward pass, expecting a fixed member order
 * and no spaces. Expect, Next and ReadInteger move at_ through text_, and the larger readers chain
 * them member by member; a single shape in another layout falls back to ReadStoredShape. Several
 * readers accept a null output and then check without storing, which is how History goes through
 * its snapshots and notes their offsets, while State and Board fill an object. shapes_ and
 * lastScores_ carry work from one snapshot to the next. After a failure, position and output may
 * be left partway.
 */
#include "persistence/CompactStateReader.h"

#include "infra/BoosterKinds.h"

#include <climits>
#include <cstring>

namespace tessara::SavedGame {

namespace {

// The first snapshot starts right after this text; a space or another member ahead of the list
// makes History fail.
constexpr std::string_view kStatesOpening = R"({"states":[)";

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

bool CompactStateReader::Expect(std::string_view literal) {
    // The length is compared first, so memcmp stays inside the text. A mismatch leaves at_ where
    // it was, which lets callers try "true" and then "false" at the same place.
    if (static_cast<std::size_t>(text_.data() + text_.size() - at_) < literal.size() ||
        std::memcmp(at_, literal.data(), literal.size()) != 0)
        return false;
    at_ += literal.size();
    return true;
}

// A false result consumes nothing, so the list loops can use Next(',') as their condition. After a
// comma another item must follow, so a list with a trailing comma is refused.
bool CompactStateReader::Next(char c) {
    if (AtEnd() || *at_ != c) return false;
    ++at_;
    return true;
}

// Works on the copy p and changes out and at_ only on success. For "-42," p steps over the sign,
// value becomes 4 and then 42, the sign is applied, and at_ ends on the comma.
bool CompactStateReader::ReadInteger(long long& out, bool allowNegative) {
    const char* end = text_.data() + text_.size();
    const char* p = at_;
    const bool negative = p < end && *p == '-';
    if (negative) {
        if (!allowNegative) return false;
        ++p;
    }
    if (p >= end || !IsDigit(*p)) return false;
    // The writer writes no leading zeros and no "-0".
    if (*p == '0') {
        if (negative || (p + 1 < end && IsDigit(p[1]))) return false;
        out = 0;
        at_ = p + 1;
        return true;
    }
    long long value = 0;
    int digits = 0;
    while (p < end && IsDigit(*p)) {
        // Ten digits hold every int; anything longer is out of range for each of our members.
        if (++digits > 10) return false;
        value = value * 10 + (*p - '0');
        ++p;
    }
    // A fraction or an exponent is left to the general reader.
    if (p < end && (*p == '.' || *p == 'e' || *p == 'E')) return false;
    value = negative ? -value : value;
    // Ten digits can still be too large: 2147483647 passes and 2147483648 is refused. Callers rely
    // on this when they narrow the result to int.
    if (value < INT_MIN || value > INT_MAX) return false;
    out = value;
    at_ = p;
    return true;
}

// A minus sign is refused, so the score, the streak and the booster amounts are zero or more.
bool CompactStateReader::ReadCount(int& out) {
    long long value = 0;
    if (!ReadInteger(value, false)) return false;
    out = static_cast<int>(value);
    return true;
}

// Finds where a JSON object ends without reading its members. For {"a":[1]} the depth goes 1, 2,
// 1, 0 and the view covers the whole text. Opening and closing brackets are counted but not
// matched by kind, apart from the last one, so the result still has to be parsed.
bool CompactStateReader::ObjectText(std::string_view& out) {
    const char* end = text_.data() + text_.size();
    const char* p = at_;
    if (p >= end || *p != '{') return false;
    int depth = 0;
    for (; p < end; ++p) {
        const char c = *p;
        // Quoted text is skipped, so a brace inside a name does not change the depth.
        if (c == '"') {
            for (++p; p < end && *p != '"'; ++p) {
                if (static_cast<unsigned char>(*p) < 0x20) return false;
                // Steps over the escaped character as well, so an escaped quote does not end the
                // string. Text that stops right after the backslash fails.
                if (*p == '\\' && ++p == end) return false;
            }
            if (p == end) return false;
        } else if (c == '{' || c == '[') {
            // Stored shapes are shallow; a deep one is the general reader's to judge.
            if (++depth > 16) return false;
        } else if (c == '}' || c == ']') {
            if (--depth == 0) {
                if (c != '}') return false;
                out = std::string_view(at_, static_cast<std::size_t>(p + 1 - at_));
                at_ = p + 1;
                return true;
            }
        }
    }
    return false;
}

// With a null out the same checks run, and row and cell stay null all the way down. boardSize is
// written on success only.
bool CompactStateReader::ReadBoard(BoardData* out, int& boardSize) {
    if (!Expect(R"({"Rows":[)")) return false;
    if (out) out->Rows.clear();
    int rows = 0;
    // Square when every row has as many cells as the first, and that is the number of rows.
    int firstCols = -1;
    bool even = true;
    if (!Next(']')) {
        do {
            // The row is counted and tested before anything is stored for it, so an oversized
            // board stops at the first row past the limit. Cells and blocks below work the same
            // way.
            if (++rows > Limits::MaxBoardSize || !Expect(R"({"Cols":[)")) return false;
            BoardData::BoardRow* row = out ? &out->Rows.emplace_back() : nullptr;
            int cols = 0;
            if (!Next(']')) {
                do {
                    if (++cols > Limits::MaxBoardSize || !Expect(R"({"tileList":[)")) return false;
                    // The pointer holds while the cell's blocks are pushed, because Cols does not
                    // grow until the next cell.
                    BoardData::TileList* cell = row ? &row->Cols.emplace_back() : nullptr;
                    int height = 0;
                    if (!Next(']')) {
                        do {
                            // Block types are one digit: 0 (regular) or 1 (bomb).
                            if (AtEnd() || (*at_ != '0' && *at_ != '1') || ++height > Limits::MaxStackHeight)
                                return false;
                            if (cell) cell->tileList.push_back(static_cast<model::BlockType>(*at_ - '0'));
                            ++at_;
                        } while (Next(','));
                        if (!Next(']')) return false;
                    }
                    if (!Next('}')) return false;
                } while (Next(','));
                if (!Next(']')) return false;
            }
            if (!Next('}')) return false;
            if (firstCols < 0) firstCols = cols;
            even = even && cols == firstCols;
        } while (Next(','));
        if (!Next(']')) return false;
    }
    if (!Next('}')) return false;
    // Two rows of two cells give 2; two rows of three cells, or rows of different lengths, give
    // -1. A board without rows has size 0.
    boardSize = rows == 0 || (even && firstCols == rows) ? rows : -1;
    return true;
}

bool CompactStateReader::ReadPlainString(std::string& out) {
    if (!Next('"')) return false;
    const char* start = at_;
    const char* end = text_.data() + text_.size();
    while (at_ < end && *at_ != '"') {
        // Escapes and anything beyond ASCII (which needs its encoding checked) are the general
        // reader's to read.
        if (*at_ == '\\' || static_cast<unsigned char>(*at_) < 0x20 ||
            static_cast<unsigned char>(*at_) >= 0x80)
            return false;
        ++at_;
    }
    if (at_ == end) return false;
    // Assigned once the closing quote is found, so a failed read leaves out unchanged.
    out.assign(start, at_);
    ++at_;
    return true;
}

bool CompactStateReader::ReadCell(GridCoord& out) {
    long long x = 0, y = 0;
    if (!Expect(R"({"x":)") || !ReadInteger(x, true) || !Expect(R"(,"y":)") || !ReadInteger(y, true) ||
        !Next('}'))
        return false;
    out = {static_cast<int>(x), static_cast<int>(y)};
    return true;
}

// Each literal contains the comma and the name leading to its value, so the members must come in
// exactly this order. A failure can leave out half filled, which is why ReadShapes reads into a
// local.
bool CompactStateReader::ReadShape(ShapeData& out) {
    long long number = 0;
    const auto integer = [&](std::string_view member, int& field) {
        if (!Expect(member) || !ReadInteger(number, true)) return false;
        field = static_cast<int>(number);
        return true;
    };
    if (!Expect(R"({"name":)") || !ReadPlainString(out.name) ||
        !integer(R"(,"baseDifficulty":)", out.baseDifficulty) ||
        !integer(R"(,"appearanceRate":)", out.appearanceRate) || !Expect(R"(,"baseCoordinates":[)"))
        return false;
    out.baseCoordinates.clear();
    if (!Next(']')) {
        do {
            if (out.baseCoordinates.size() > static_cast<std::size_t>(Limits::MaxShapeCells) ||
                !ReadCell(out.baseCoordinates.emplace_back()))
                return false;
        } while (Next(','));
        if (!Next(']')) return false;
    }
    if (!Expect(R"(,"coordinates":[)")) return false;
    out.coordinates.clear();
    if (!Next(']')) {
        // The bound leaves room for a full stack on every cell of the largest shape.
        const std::size_t maxBlocks =
            static_cast<std::size_t>(Limits::MaxShapeCells) * Limits::MaxStackHeight;
        do {
            long long x = 0, y = 0, z = 0;
            if (out.coordinates.size() > maxBlocks || !Expect(R"({"x":)") || !ReadInteger(x, true) ||
                !Expect(R"(,"y":)") || !ReadInteger(y, true) || !Expect(R"(,"z":)") ||
                !ReadInteger(z, true) || !Next('}'))
                return false;
            out.coordinates.emplace_back(static_cast<int>(x), static_cast<int>(y), static_cast<int>(z));
        } while (Next(','));
        if (!Next(']')) return false;
    }
    if (!integer(R"(,"extraDifficulty":)", out.extraDifficulty) ||
        !integer(R"(,"shapeHeight":)", out.shapeHeight) || !Expect(R"(,"specialTiles":[)"))
        return false;
    out.specialTiles.clear();
    if (!Next(']')) {
        do {
            ShapeData::SpecialTileCoord special;
            if (out.specialTiles.size() > static_cast<std::size_t>(Limits::MaxShapeCells) ||
                !Expect(R"({"coord":)") || !ReadCell(special.coord) || !Expect(R"(,"tileType":)") ||
                !ReadInteger(number, true) || !Next('}'))
                return false;
            // The number is cast as read; ReadShapes passes the finished shape to CheckStoredShape
            // before keeping it.
            special.tileType = static_cast<model::BlockType>(number);
            out.specialTiles.push_back(special);
        } while (Next(','));
        if (!Next(']')) return false;
    }
    if (!Expect(R"(,"isCompleted":)")) return false;
    if (Expect("true"))
        out.isCompleted = true;
    else if (Expect("false"))
        out.isCompleted = false;
    else
        return false;
    return Next('}');
}

// Tries up to three ways for each shape: the cache, then ReadShape, then the general JSON reading.
// All of them leave at_ just past the object, so the comma or bracket after it is handled in one
// place.
bool CompactStateReader::ReadShapes(std::vector<ShapeData>* out) {
    if (!Next('[')) return false;
    if (out) out->clear();
    if (Next(']')) return true;
    int count = 0;
    do {
        if (++count > Limits::MaxTrayShapes) return false;
        // A shape read before is known by its text: a whole object's text ends where the object ends.
        const ShapeData* shape = nullptr;
        // The end of the shape is not known yet, so FindAt gets everything from here on, and the
        // entry's own text tells how far to move.
        if (const StoredShapeCache::Entry* known = shapes_.FindAt(text_.substr(Offset()))) {
            at_ += known->text.size();
            shape = &known->shape;
        } else {
            const char* start = at_;
            ShapeData read;
            if (!ReadShape(read) || !CheckStoredShape(read, nullptr)) {
                // Another layout: the shape is read as JSON, as the general reader reads it.
                at_ = start;
                std::string_view text;
                // Marks the object's end and moves at_ past it, so the text kept below spans the
                // same object as after a strict read.
                if (!ObjectText(text)) return false;
                std::optional<ShapeData> general = ReadStoredShape(text, nullptr);
                if (!general) return false;
                read = std::move(*general);
            }
            // The shape is kept under its text as it stands in the save, whichever way it was
            // read. The pointer leads into the cache and is used for the copy below before another
            // shape is kept.
            shape =
                &shapes_.Keep(std::string_view(start, static_cast<std::size_t>(at_ - start)), std::move(read))
                     .shape;
        }
        if (out) out->push_back(*shape);
    } while (Next(','));
    return Next(']');
}

bool CompactStateReader::ReadBoosters(std::vector<BoosterData>* out) {
    if (!Next('[')) return false;
    if (out) out->clear();
    if (Next(']')) return true;
    int count = 0;
    do {
        // At most 16 entries, as the general reader allows.
        long long type = 0;
        int amount = 0;
        // FindBoosterKind turns away unknown type numbers before the cast to BoosterType.
        if (++count > 16 || !Expect(R"({"boosterType":)") || !ReadInteger(type, true) ||
            !FindBoosterKind(type) || !Expect(R"(,"amount":)") || !ReadCount(amount) || !Next('}'))
            return false;
        if (out) out->push_back({static_cast<BoosterType>(type), amount});
    } while (Next(','));
    return Next(']');
}

// Reads the score history, reusing the one checked before it when this one begins with the same
// text. After "[5,9" with a count of 2, the text "[5,9,14]" is taken up at ",14]", so 14 is the
// one number still to read.
bool CompactStateReader::ReadScores(std::vector<int>* out) {
    const char* start = at_;
    if (!Next('[')) return false;
    std::size_t count = 0;
    bool first = true;
    // An output needs the numbers themselves, so the shortcut serves the checking pass alone. The
    // remembered text must be followed by a comma or a bracket: otherwise "[5,9" would also match
    // "[5,97]" and cut a number in two. It must be longer than one character because an empty list
    // is remembered as just "[".
    if (out) {
        out->clear();
    } else if (lastScores_.size() > 1 &&
               static_cast<std::size_t>(text_.data() + text_.size() - start) > lastScores_.size() &&
               std::memcmp(start, lastScores_.data(), lastScores_.size()) == 0 &&
               (start[lastScores_.size()] == ',' || start[lastScores_.size()] == ']')) {
        // The previous snapshot's history, checked already, and then whatever this one adds.
        at_ = start + lastScores_.size();
        // Counting goes on from the remembered number, so MaxScoreStack applies to the whole list.
        // first is false because a score already precedes this point, and a comma or the end must
        // come next.
        count = lastScoreCount_;
        first = false;
    }
    if (first && Next(']')) {
        lastScores_ = std::string_view(start, 1);
        lastScoreCount_ = 0;
        return true;
    }
    for (;;) {
        if (!first) {
            if (Next(']')) break;
            if (!Next(',')) return false;
        }
        first = false;
        long long value = 0;
        if (++count > static_cast<std::size_t>(Limits::MaxScoreStack) || !ReadInteger(value, true))
            return false;
        if (out) out->push_back(static_cast<int>(value));
    }
    // at_ is just past the closing bracket, so the remembered text stops before it: "[5,9,14]"
    // becomes "[5,9,14", which a longer history can begin with.
    lastScores_ = std::string_view(start, static_cast<std::size_t>(at_ - 1 - start));
    lastScoreCount_ = count;
    return true;
}

// Reads one whole snapshot and notes its offsets: begin at its opening brace, rest just after the
// board, end just past its closing brace. The lists go straight into out as they are read, so a
// failure can leave it partly filled.
bool CompactStateReader::ReadState(GameState* out, Snapshot& where) {
    where.begin = Offset();
    if (!Expect(R"({"boardData":)") || !ReadBoard(out ? &out->boardData : nullptr, where.boardSize))
        return false;
    where.rest = Offset();
    int score = 0, streak = 0;
    bool over = false;
    if (!Expect(R"(,"currentShapes":)") || !ReadShapes(out ? &out->currentShapes : nullptr) ||
        !Expect(R"(,"boosterAmounts":)") || !ReadBoosters(out ? &out->boosterAmounts : nullptr) ||
        !Expect(R"(,"scoreStack":)") || !ReadScores(out ? &out->scoreStack : nullptr) ||
        !Expect(R"(,"currentScore":)") || !ReadCount(score) || !Expect(R"(,"currentStreak":)") ||
        !ReadCount(streak) || !Expect(R"(,"gameOver":)"))
        return false;
    if (Expect("true"))
        over = true;
    else if (!Expect("false"))
        return false;
    if (!Next('}')) return false;
    where.end = Offset();
    // The score, the streak and the game-over flag are stored only once the whole snapshot has
    // been accepted.
    if (out) {
        out->currentScore = score;
        out->currentStreak = streak;
        out->gameOver = over;
    }
    return true;
}

// Checks every snapshot without building any and appends their positions to snapshots.
bool CompactStateReader::History(std::vector<Snapshot>& snapshots) {
    // Entries the caller already had are kept: each failure cuts the vector back to this size, so
    // it gains either the full history or nothing.
    const std::size_t first = snapshots.size();
    if (!Expect(kStatesOpening)) return false;
    if (!Next(']')) {
        do {
            Snapshot& where = snapshots.emplace_back();
            if (!ReadState(nullptr, where)) {
                snapshots.resize(first);
                return false;
            }
        } while (Next(','));
        if (!Next(']')) {
            snapshots.resize(first);
            return false;
        }
    }
    // Text after the closing brace fails the whole history, even when each snapshot was accepted.
    if (!Next('}') || !AtEnd()) {
        snapshots.resize(first);
        return false;
    }
    return true;
}

// The text must be one snapshot and nothing more. out is to be used only when this returns true,
// since it is filled along the way; the same holds for Board.
bool CompactStateReader::State(GameState& out) {
    Snapshot where;
    return ReadState(&out, where) && AtEnd();
}

bool CompactStateReader::Board(BoardData& out) {
    int size = 0;
    return ReadBoard(&out, size) && AtEnd();
}

} // namespace tessara::SavedGame
