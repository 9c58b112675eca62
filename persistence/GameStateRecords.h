#pragma once
// The stored records of a running game: one snapshot (GameState) with its board (BoardData), the
// offered shapes and the booster amounts. They are written as the engine's plain-record JSON, member
// names exactly as the fields, compact, through its direct writer (no JSON tree).
//
// Reading is stricter than the plain-record default because the text comes from storage that may be
// truncated or tampered with: a missing member keeps its default (older saves lack "scoreStack"), but
// a member of the wrong type, a value out of range or a hostile size is an error, and the caller then
// starts a fresh game instead of building a broken board. The text is read on demand, so sizes are
// checked against the limits below before anything of that size is built.

#include "core/data/ShapeData.h"
#include "core/model/BlockType.h"
#include "engine/platform/JsonRecord.h"
#include "infra/BoosterType.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessara::SavedGame {

// Bounds a stored game must respect. They are far above anything a real game produces and exist
// only so that hostile text cannot make the restore build millions of blocks.
namespace Limits {
// Cells per board side.
inline constexpr int MaxBoardSize = 64;
// Blocks in one cell's stack, and layers of a stored shape.
inline constexpr int MaxStackHeight = 64;
// Shapes offered in the tray.
inline constexpr int MaxTrayShapes = 16;
// Base cells of one stored shape, and how far (in cells) a base cell may lie from the origin cell.
inline constexpr int MaxShapeCells = 64;
inline constexpr int MaxShapeOffset = MaxBoardSize;
// Entries of one snapshot's score history (one per scoring pass; a long game has a few thousand).
inline constexpr int MaxScoreStack = 200000;
// The longest stored "GameState" text worth reading for a board of `boardSize`: every cell at the
// tallest stack, a full tray of the largest shapes and the longest score history, with room to spare
// for whitespace. Anything longer is refused before it is parsed.
std::size_t MaxGameStateText(int boardSize);
} // namespace Limits

// The stacks of every board cell. Rows[x].Cols[y] is the cell Board.GetTileAt(x, y) returns; each
// list names the cell's blocks bottom first.
struct BoardData {
    struct TileList {
        std::vector<model::BlockType> tileList;
        void Write(engine::JsonTextWriter& w) const { w.Put("tileList", tileList); }
        bool operator==(const TileList&) const = default;
    };
    struct BoardRow {
        std::vector<TileList> Cols;
        void Write(engine::JsonTextWriter& w) const { w.Put("Cols", Cols); }
        bool operator==(const BoardRow&) const = default;
    };

    std::vector<BoardRow> Rows;

    BoardData() = default;
    // A square board of `size` x `size` empty cells.
    explicit BoardData(int size);

    // The number of rows (the only dimension compared with the live board when restoring).
    int Size() const { return static_cast<int>(Rows.size()); }
    // True when every row has as many columns as there are rows.
    bool IsSquare() const;
    // Reads cell (x, y); no range check, callers stay inside Size().
    const std::vector<model::BlockType>& At(int x, int y) const;
    // Writes cell (x, y) as a new list.
    void Set(int x, int y, std::vector<model::BlockType> types);

    void Write(engine::JsonTextWriter& w) const { w.Put("Rows", Rows); }
    bool operator==(const BoardData&) const = default;
};

// Remaining uses of one booster.
struct BoosterData {
    BoosterType boosterType = BoosterType::Drill;
    int amount = 0;
    void Write(engine::JsonTextWriter& w) const { w.Put("boosterType", boosterType).Put("amount", amount); }
    bool operator==(const BoosterData&) const = default;
};

// One snapshot of a running game.
struct GameState {
    BoardData boardData;
    // The offered shapes in tray order. Whole copies: a snapshot never shares a definition with the
    // live tray, so later changes of the live shapes cannot reach it.
    std::vector<ShapeData> currentShapes;
    // In booster-bar order.
    std::vector<BoosterData> boosterAmounts;
    // Every score delta of the game so far; absent in older saves.
    std::vector<int> scoreStack;
    int currentScore = 0;
    int currentStreak = 0;
    // The no-more-moves routine had started when the snapshot was taken.
    bool gameOver = false;

    // The members in field order. The board comes first and is written on its own, so a history whose
    // boards were turned can rewrite them and keep the rest of each snapshot's text.
    void Write(engine::JsonTextWriter& w) const {
        WriteBoard(w);
        WriteRest(w);
    }
    void WriteBoard(engine::JsonTextWriter& w) const { w.Put("boardData", boardData); }
    void WriteRest(engine::JsonTextWriter& w) const;
};

// Parsed shapes of the snapshots read last. Consecutive snapshots of one game offer mostly the same
// shapes, so a history reads each distinct shape text through the tree reader once.
class StoredShapeCache {
public:
    struct Entry {
        std::string text;
        ShapeData shape;
    };
    // The shape read from `text` before, or nullptr.
    const ShapeData* Find(std::string_view text) const;
    // The shape read before whose text `rest` starts with, or nullptr. A shape's text is a whole
    // object, so where it ends in `rest` the object there ends.
    const Entry* FindAt(std::string_view rest) const;
    const Entry& Keep(std::string_view text, ShapeData shape);

private:
    static constexpr std::size_t kSize = 16;
    std::vector<Entry> entries_;
    std::size_t next_ = 0;
};

// What the reading of one stored text remembers from snapshot to snapshot: the shapes read last and
// the previous score stack, which the next snapshot's stack usually extends.
struct StoredStateMemo {
    StoredShapeCache shapes;
    engine::JsonStreamValue::IntArrayMemo scoreStack;
};

// The stored text of a snapshot: the engine's plain-record JSON (compact, members in field order),
// written straight into a string without building a JSON tree. AppendJsonText adds it to `out`, so a
// whole undo history fills one buffer.
void AppendJsonText(const GameState& state, std::string& out);
std::string ToJsonText(const GameState& state);

// A stored shape is small and shares its definition's reader (the plain-record form of the shape
// assets), so its text goes through the tree reader, then through the bounds and the definition's
// own consistency check (nullopt with the reason in `error`).
std::optional<ShapeData> ReadStoredShape(std::string_view text, std::string* error);
// The bounds and the consistency check of a stored shape once read (false with the reason in `error`).
bool CheckStoredShape(const ShapeData& shape, std::string* error);

// Strict reader of one snapshot from the value being read (nullopt with the reason in `error`).
std::optional<GameState> ReadGameState(engine::JsonStreamValue& value, StoredStateMemo& memo,
                                       std::string* error);
// Parses stored text (malformed, truncated, too deep or not an object gives nullopt).
std::optional<GameState> ParseGameState(std::string_view text, std::string* error);
// The general reader alone, for any layout the JSON form allows (ParseGameState falls back on it).
std::optional<GameState> ParseGameStateAnyLayout(std::string_view text, std::string* error);

// Shared by the readers: the member's error text "<where>.<name>: <what>".
std::string MemberError(std::string_view where, std::string_view name, std::string_view what);

} // namespace tessara::SavedGame
