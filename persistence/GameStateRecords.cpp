/*
 * Reads saved snapshots from JSON text within fixed limits and writes them out again. A text goes
 * to the compact reader first; if that gives up, the streaming reader walks it member by member,
 * down through board, rows and cells, and through shapes, boosters and scores. A helper that finds
 * a fault puts a message with the member's path into the optional error string and returns false,
 * which is handed back up through the walk. Unknown members are skipped, and absent ones keep
 * their defaults. The memo passed along lets a shape whose text was met before be copied instead
 * of parsed again.
 */
#include "persistence/GameStateRecords.h"

#include "infra/BoosterKinds.h"
#include "persistence/CompactStateReader.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <utility>

namespace tessara::SavedGame {

namespace {

using engine::Json;
using engine::JsonStreamValue;

// The result is always false, so a caller can report and leave in one statement. With a null error
// the text is simply dropped.
bool Fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

// Calls nest to build a path: Indexed(Indexed("boardData", "Rows", 2), "Cols", 3) gives
// "boardData.Rows[2].Cols[3]".
std::string Indexed(std::string_view where, std::string_view name, std::size_t index) {
    return std::string(where) + "." + std::string(name) + "[" + std::to_string(index) + "]";
}

bool ExpectedObject(std::string* error, std::string_view where, JsonStreamValue& value) {
    return Fail(error, std::string(where) + ": expected an object, found " + value.TypeName());
}

// The member's value must be an array of at most `maxSize` elements; answers its size.
std::optional<std::size_t> ArrayOfAtMost(JsonStreamValue& value, std::string_view where,
                                         std::string_view name, std::size_t maxSize, std::string* error) {
    // Counting comes before any element is read, so an oversized array is refused before storage
    // is set aside for it. The callers walk the same value afterwards and size their lists by this
    // count.
    std::optional<std::size_t> count = value.CountElements();
    if (!count) {
        Fail(error, MemberError(where, name, std::string("expected an array, found ") + value.TypeName()));
        return std::nullopt;
    }
    if (*count > maxSize) {
        Fail(error, MemberError(where, name,
                                "holds " + std::to_string(*count) + " entries, at most " +
                                    std::to_string(maxSize) + " are allowed"));
        return std::nullopt;
    }
    return count;
}

bool NotAnArray(std::string* error, std::string_view where, std::string_view name, JsonStreamValue& value) {
    return Fail(error, MemberError(where, name, std::string("expected an array, found ") + value.TypeName()));
}

bool TooLong(std::string* error, std::string_view where, std::string_view name, std::size_t maxSize) {
    return Fail(error, MemberError(where, name,
                                   "holds more than " + std::to_string(maxSize) + " entries, at most " +
                                       std::to_string(maxSize) + " are allowed"));
}

bool WrongType(std::string* error, std::string_view where, std::string_view name, JsonStreamValue& value) {
    return Fail(
        error,
        MemberError(where, name, std::string("wrong type or out of range (found ") + value.TypeName() + ")"));
}

// An integer member that must not be negative.
bool ReadCount(JsonStreamValue& value, std::string_view where, std::string_view name, int& field,
               std::string* error) {
    // Read into a long long so that 3000000000 is refused instead of wrapping in the cast. A value
    // of -5 gets the message about negatives, while one below INT_MIN is reported as out of range.
    // On failure the field keeps its old value.
    long long read = 0;
    if (!value.Read(read) || read > INT_MAX || read < INT_MIN) return WrongType(error, where, name, value);
    if (read < 0) return Fail(error, MemberError(where, name, "is negative (" + std::to_string(read) + ")"));
    field = static_cast<int>(read);
    return true;
}

bool ReadTileList(JsonStreamValue& value, std::size_t x, std::size_t y, BoardData::TileList& cell,
                  std::string* error) {
    // A lambda, so the path strings are built only when a fault is reported and not for each cell
    // of a sound board.
    const auto where = [&] { return Indexed(Indexed("boardData", "Rows", x), "Cols", y); };
    if (!value.IsObject()) return ExpectedObject(error, where(), value);
    return value.ForEachMember([&](std::string_view name, JsonStreamValue& member) {
        if (name != "tileList") return member.Skip();
        using Fault = JsonStreamValue::IntArrayResult::Fault;
        std::vector<int> types;
        // The accepted range runs from Regular to Bomb, and the casts to BlockType below rely on
        // it. A block type added outside these two ends would be refused here until the bounds are
        // changed.
        const JsonStreamValue::IntArrayResult read =
            member.ReadIntArray(types, static_cast<int>(model::BlockType::Regular),
                                static_cast<int>(model::BlockType::Bomb), Limits::MaxStackHeight);
        switch (read.fault) {
        case Fault::NotAnArray:
            return NotAnArray(error, where(), name, member);
        case Fault::TooLong:
            return TooLong(error, where(), name, Limits::MaxStackHeight);
        case Fault::BadElement:
            return Fail(error,
                        Indexed(where(), name, read.index) + ": not a known block type (" + read.text + ")");
        case Fault::None:
            break;
        }
        // The cell changes only after the whole array has been read. Clearing it first means that
        // a second tileList member would replace the first one's blocks instead of stacking on top
        // of them.
        cell.tileList.clear();
        cell.tileList.reserve(types.size());
        for (int type : types)
            cell.tileList.push_back(static_cast<model::BlockType>(type));
        return true;
    });
}

bool ReadBoardRow(JsonStreamValue& value, std::size_t x, BoardData::BoardRow& row, std::string* error) {
    const auto where = [&] { return Indexed("boardData", "Rows", x); };
    if (!value.IsObject()) return ExpectedObject(error, where(), value);
    return value.ForEachMember([&](std::string_view name, JsonStreamValue& member) {
        if (name != "Cols") return member.Skip();
        if (!member.IsArray()) return NotAnArray(error, where(), name, member);
        row.Cols.clear();
        return member.ForEachElement([&](std::size_t y, JsonStreamValue& cell) {
            // Checked before the cell is built: a hostile row costs the limit, not its length.
            if (y >= static_cast<std::size_t>(Limits::MaxBoardSize))
                return TooLong(error, where(), "Cols", Limits::MaxBoardSize);
            // The new cell is appended first and then filled in place through the reference, so
            // nothing may add to row.Cols while ReadTileList runs. After a fault the half-read
            // cell stays behind, but ReadGameState drops the whole state.
            return ReadTileList(cell, x, y, row.Cols.emplace_back(), error);
        });
    });
}

// Each row is read by itself and may have its own length. Nothing here requires a square board;
// IsSquare answers that question separately.
bool ReadBoardData(JsonStreamValue& value, BoardData& board, std::string* error) {
    if (!value.IsObject()) return ExpectedObject(error, "boardData", value);
    return value.ForEachMember([&](std::string_view name, JsonStreamValue& member) {
        if (name != "Rows") return member.Skip();
        if (!member.IsArray()) return NotAnArray(error, "boardData", name, member);
        board.Rows.clear();
        return member.ForEachElement([&](std::size_t x, JsonStreamValue& row) {
            // A hostile board of thousands of rows costs the limit, not the rows.
            if (x >= static_cast<std::size_t>(Limits::MaxBoardSize))
                return TooLong(error, "boardData", "Rows", Limits::MaxBoardSize);
            return ReadBoardRow(row, x, board.Rows.emplace_back(), error);
        });
    });
}

bool ReadBoosterData(JsonStreamValue& value, BoosterData& booster, std::string* error) {
    constexpr std::string_view where = "boosterAmounts[]";
    if (!value.IsObject()) return ExpectedObject(error, where, value);
    return value.ForEachMember([&](std::string_view name, JsonStreamValue& member) {
        if (name == "amount") return ReadCount(member, where, name, booster.amount, error);
        if (name != "boosterType") return member.Skip();
        long long type = 0;
        if (!member.Read(type)) return WrongType(error, where, name, member);
        // The lookup takes the number as it was read, before the cast, so a number without a known
        // kind never becomes a BoosterType.
        if (!FindBoosterKind(type))
            return Fail(error, MemberError(where, name, "unknown booster type " + std::to_string(type)));
        booster.boosterType = static_cast<BoosterType>(type);
        return true;
    });
}

// Rejects stored shapes whose sizes would make building them expensive before the definition's own
// consistency check walks them.
bool CheckShapeBounds(const ShapeData& shape, const std::string& where, std::string* error) {
    // Widened before abs because INT_MIN has no positive counterpart in int: -2147483648 becomes
    // 2147483648 here and is found too far.
    const auto far = [](int v) { return std::abs(static_cast<long long>(v)) > Limits::MaxShapeOffset; };
    // Each list's size is checked before the loop over it, so the loops stay within the limits
    // however long the stored lists are.
    if (shape.baseCoordinates.size() > static_cast<std::size_t>(Limits::MaxShapeCells))
        return Fail(error,
                    where + ": too many base cells (" + std::to_string(shape.baseCoordinates.size()) + ")");
    for (GridCoord c : shape.baseCoordinates)
        if (far(c.x) || far(c.y)) return Fail(error, where + ": a base cell lies too far from the origin");
    if (shape.shapeHeight < 0 || shape.shapeHeight >= Limits::MaxStackHeight)
        return Fail(error, where + ": shapeHeight " + std::to_string(shape.shapeHeight) + " is out of range");
    // Room for the largest number of base cells, each filled to the full stack height. Casting the
    // first factor makes the multiplication run in size_t.
    const std::size_t maxBlocks = static_cast<std::size_t>(Limits::MaxShapeCells) * Limits::MaxStackHeight;
    if (shape.coordinates.size() > maxBlocks) return Fail(error, where + ": too many blocks");
    for (LayeredCoord c : shape.coordinates)
        if (c.layer < 0 || c.layer >= Limits::MaxStackHeight)
            return Fail(error, where + ": a block's layer is out of range");
    return true;
}

bool ReadShapes(JsonStreamValue& value, std::vector<ShapeData>& shapes, StoredShapeCache& cache,
                std::string* error) {
    std::optional<std::size_t> count =
        ArrayOfAtMost(value, "GameState", "currentShapes", Limits::MaxTrayShapes, error);
    if (!count) return false;
    shapes.clear();
    shapes.reserve(*count);
    return value.ForEachElement([&](std::size_t, JsonStreamValue& entry) {
        if (!entry.IsObject()) return ExpectedObject(error, "currentShapes[]", entry);
        // The entry's exact text is the cache key. The same shape written with other spacing
        // therefore misses the cache and is parsed again, which costs time but gives the same
        // shape.
        std::optional<std::string_view> text = entry.RawText();
        if (!text) return false;
        // This function keeps a shape only after ReadStoredShape has accepted it, so a hit needs
        // neither parsing nor checks. The shape is copied because a later Keep may overwrite the
        // cache entry.
        if (const ShapeData* known = cache.Find(*text)) {
            shapes.push_back(*known);
            return true;
        }
        std::optional<ShapeData> shape = ReadStoredShape(*text, error);
        if (!shape) return false;
        // Keep must get its copy before the next line moves the shape away; in the opposite order
        // the cache would hold an emptied shape for this text.
        cache.Keep(*text, *shape);
        shapes.push_back(std::move(*shape));
        return true;
    });
}

bool ReadBoosters(JsonStreamValue& value, std::vector<BoosterData>& boosters, std::string* error) {
    // One entry per booster of the bar; the three types cover every bar there is, a few times over.
    std::optional<std::size_t> count = ArrayOfAtMost(value, "GameState", "boosterAmounts", 16, error);
    if (!count) return false;
    // Creates one default entry per counted element, which is what keeps boosters[i] in range
    // below. Earlier entries are discarded, and a member an entry lacks keeps its default.
    boosters.assign(*count, {});
    return value.ForEachElement(
        [&](std::size_t i, JsonStreamValue& entry) { return ReadBoosterData(entry, boosters[i], error); });
}

} // namespace

// Only a single shape is built into a JSON document, and only on a cache miss; the board and the
// scores are read straight from the stream. A shape is returned only if CheckStoredShape accepts
// it.
std::optional<ShapeData> ReadStoredShape(std::string_view text, std::string* error) {
    std::optional<Json> json = engine::ParseJson(text, error);
    if (!json) return std::nullopt;
    ShapeData shape;
    shape.Read(engine::JsonReader(*json));
    if (!CheckStoredShape(shape, error)) return std::nullopt;
    return shape;
}

bool CheckStoredShape(const ShapeData& shape, std::string* error) {
    if (!CheckShapeBounds(shape, "currentShapes[] '" + shape.name + "'", error)) return false;
    // The reason is gathered locally so that the message can start with the place in the snapshot.
    std::string reason;
    if (!shape.Validate(&reason)) return Fail(error, "currentShapes[]: " + reason);
    return true;
}

// An upper bound on the length of a snapshot's text, summed from the largest size of each part. A
// boardSize below 0 counts as 0 and one above MaxBoardSize as MaxBoardSize, so the sum stays
// bounded for odd input.
std::size_t Limits::MaxGameStateText(int boardSize) {
    const std::size_t n = static_cast<std::size_t>(std::clamp(boardSize, 0, MaxBoardSize));
    // {"tileList":[0,1,...]} with the tallest stack, and the row and board wrappers around the cells.
    const std::size_t cell = 16 + 2 * static_cast<std::size_t>(MaxStackHeight);
    // An empty cell, {"tileList":[]}, takes 15 characters and its comma makes 16; each block adds
    // a digit and a comma. The 16 per row covers {"Cols":[]} and its comma, which need 12.
    const std::size_t board = 32 + n * (16 + n * cell);
    // A shape of the most base cells and blocks, its members and a generous name.
    const std::size_t shape = 1024 + static_cast<std::size_t>(MaxShapeCells) * 32 +
                              static_cast<std::size_t>(MaxShapeCells) * MaxStackHeight * 40;
    // The longest int, -2147483648, has 11 characters, and its comma makes 12.
    const std::size_t scores = static_cast<std::size_t>(MaxScoreStack) * 12;
    // An older text may be laid out with spaces; twice the compact size leaves room for that.
    return 2 * (board + MaxTrayShapes * shape + scores + 4096);
}

// Matches the whole text only. The pointer leads into the cache, so it must not be used after the
// next Keep.
const ShapeData* StoredShapeCache::Find(std::string_view text) const {
    for (const Entry& entry : entries_)
        if (entry.text == text) return &entry.shape;
    return nullptr;
}

// For a caller that stands at the start of a shape but does not yet know where it ends. A kept
// object text ends with its closing brace, so it cannot match just the beginning of a longer
// object. Returning the Entry also gives the length of the matched text.
const StoredShapeCache::Entry* StoredShapeCache::FindAt(std::string_view rest) const {
    for (const Entry& entry : entries_)
        if (rest.size() >= entry.text.size() && rest.compare(0, entry.text.size(), entry.text) == 0)
            return &entry;
    return nullptr;
}

// Fills up to kSize entries and then overwrites them in turn, with next_ running round the slots.
// Texts already present are not looked for, so callers search first or the same shape takes two
// slots. The returned reference holds only until the next Keep.
const StoredShapeCache::Entry& StoredShapeCache::Keep(std::string_view text, ShapeData shape) {
    if (entries_.size() < kSize) return entries_.emplace_back(Entry{std::string(text), std::move(shape)});
    Entry& entry = entries_[next_];
    entry = {std::string(text), std::move(shape)};
    next_ = (next_ + 1) % kSize;
    return entry;
}

// For example, "GameState", "currentScore" and "is negative (-5)" give "GameState.currentScore: is
// negative (-5)".
std::string MemberError(std::string_view where, std::string_view name, std::string_view what) {
    std::string text(where);
    text += '.';
    text += name;
    text += ": ";
    text += what;
    return text;
}

// A negative size gives an empty board; cast directly it would become an enormous count. Size 3
// gives three rows of three empty cells.
BoardData::BoardData(int size) {
    const std::size_t n = static_cast<std::size_t>(std::max(size, 0));
    Rows.assign(n, BoardRow{std::vector<TileList>(n)});
}

// A board without rows counts as square, so a caller that needs cells must check the size as well.
bool BoardData::IsSquare() const {
    return std::all_of(Rows.begin(), Rows.end(),
                       [n = Rows.size()](const BoardRow& row) { return row.Cols.size() == n; });
}

// The indexes are not checked: x must be below the number of rows and y below the length of that
// row, and a negative one turns into a huge index. The reference is valid only while the cell
// stays in place.
const std::vector<model::BlockType>& BoardData::At(int x, int y) const {
    return Rows[static_cast<std::size_t>(x)].Cols[static_cast<std::size_t>(y)].tileList;
}

void BoardData::Set(int x, int y, std::vector<model::BlockType> types) {
    Rows[static_cast<std::size_t>(x)].Cols[static_cast<std::size_t>(y)] = TileList{std::move(types)};
}

// Covers the members after the board. Their order is part of the stored form, because the compact
// reader expects exactly this sequence with every member present; a change here must be made there
// too, or every text falls back to the slower reader.
void GameState::WriteRest(engine::JsonTextWriter& w) const {
    w.Put("currentShapes", currentShapes)
        .Put("boosterAmounts", boosterAmounts)
        .Put("scoreStack", scoreStack)
        .Put("currentScore", currentScore)
        .Put("currentStreak", currentStreak)
        .Put("gameOver", gameOver);
}

// Adds to the end of out without clearing it. The engine:: prefix matters: without it the call
// would find this function itself and recurse without end.
void AppendJsonText(const GameState& state, std::string& out) {
    engine::AppendJsonText(state, out);
}

std::string ToJsonText(const GameState& state) {
    std::string out;
    AppendJsonText(state, out);
    return out;
}

// Members may come in any order, and none is required. The memo belongs to the caller, so passing
// the same one for several snapshots lets later ones reuse shapes parsed for earlier ones.
std::optional<GameState> ReadGameState(JsonStreamValue& value, StoredStateMemo& memo, std::string* error) {
    constexpr std::string_view where = "GameState";
    if (!value.IsObject()) {
        ExpectedObject(error, where, value);
        return std::nullopt;
    }
    GameState state;
    const bool ok = value.ForEachMember([&](std::string_view name, JsonStreamValue& member) {
        if (name == "boardData") {
            // Starts from an empty board, so a repeated boardData member would not leave anything
            // of the previous one.
            state.boardData = {};
            return ReadBoardData(member, state.boardData, error);
        }
        if (name == "currentShapes") return ReadShapes(member, state.currentShapes, memo.shapes, error);
        if (name == "boosterAmounts") return ReadBoosters(member, state.boosterAmounts, error);
        if (name == "scoreStack") {
            using Fault = JsonStreamValue::IntArrayResult::Fault;
            // Scores may be any int, negative ones included, unlike the two counts below. A fault
            // in one element is reported for the member as a whole, without its index.
            switch (
                member
                    .ReadIntArray(state.scoreStack, INT_MIN, INT_MAX, Limits::MaxScoreStack, &memo.scoreStack)
                    .fault) {
            case Fault::NotAnArray:
                return WrongType(error, where, name, member);
            case Fault::TooLong:
                return TooLong(error, where, name, Limits::MaxScoreStack);
            case Fault::BadElement:
                return Fail(error, MemberError(where, name, "wrong type or out of range (found array)"));
            case Fault::None:
                break;
            }
            return true;
        }
        if (name == "currentScore") return ReadCount(member, where, name, state.currentScore, error);
        if (name == "currentStreak") return ReadCount(member, where, name, state.currentStreak, error);
        // WrongType runs only when the read fails, and its false then becomes the result.
        if (name == "gameOver") return member.Read(state.gameOver) || WrongType(error, where, name, member);
        return member.Skip();
    });
    // A state filled only in part is dropped here, so callers get a complete reading or nothing.
    if (!ok) return std::nullopt;
    return state;
}

// A success on the compact path leaves error untouched. If that path fails, its partly built state
// is discarded and the second reading starts from an empty one.
std::optional<GameState> ParseGameState(std::string_view text, std::string* error) {
    // The game's own compact text reads in one pass; any other layout, or a fault, takes the
    // general reader, which names the fault.
    if (GameState compact; CompactStateReader(text).State(compact)) return compact;
    return ParseGameStateAnyLayout(text, error);
}

std::optional<GameState> ParseGameStateAnyLayout(std::string_view text, std::string* error) {
    std::optional<GameState> state;
    // The memo lives for this one call, so shapes are reused only within this text.
    StoredStateMemo memo;
    const bool read = engine::ReadJsonStream(
        text,
        [&](JsonStreamValue& value) {
            state = ReadGameState(value, memo, error);
            return state.has_value();
        },
        error);
    // The answer rests on the reader's own result, so a state already filled by the callback is
    // not returned if the reader refuses the text as a whole.
    if (!read) return std::nullopt;
    return state;
}

} // namespace tessara::SavedGame
