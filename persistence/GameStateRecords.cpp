#include "persistence/GameStateRecords.h"

#include "infra/BoosterKinds.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <utility>

namespace tessara::SavedGame {

namespace {

using engine::Json;

bool Fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

// Reads members of one object strictly: absent keeps the default, present with a wrong type or out
// of range fails with a message naming the member.
class StrictMembers {
public:
    StrictMembers(const Json& json, std::string where, std::string* error)
        : json_(json), where_(std::move(where)), error_(error) {}

    bool IsObject() {
        return json_.is_object() || Fail(error_, where_ + ": expected an object, found " + json_.type_name());
    }
    const Json* Member(std::string_view name) const {
        auto it = json_.find(name);
        return it == json_.end() ? nullptr : &*it;
    }
    template <class T>
    bool Get(std::string_view name, T& field) {
        const Json* member = Member(name);
        if (!member) return true;
        if (engine::FromJsonValue(*member, field)) return true;
        return Fail(error_, MemberError(where_, name,
                                        std::string("wrong type or out of range (found ") +
                                            member->type_name() + ")"));
    }
    // The member when it is an array (or absent: nullptr with success).
    bool Array(std::string_view name, const Json*& out, std::size_t maxSize) {
        out = Member(name);
        if (!out) return true;
        if (!out->is_array())
            return Fail(error_, MemberError(where_, name,
                                            std::string("expected an array, found ") + out->type_name()));
        if (out->size() > maxSize)
            return Fail(error_, MemberError(where_, name,
                                            "holds " + std::to_string(out->size()) + " entries, at most " +
                                                std::to_string(maxSize) + " are allowed"));
        return true;
    }
    bool NotNegative(std::string_view name, long long value) {
        return value >= 0 ||
               Fail(error_, MemberError(where_, name, "is negative (" + std::to_string(value) + ")"));
    }
    const std::string& where() const { return where_; }
    std::string* error() const { return error_; }

private:
    const Json& json_;
    std::string where_;
    std::string* error_;
};

bool IsKnownTileType(long long value) {
    return value == static_cast<int>(TileType::Regular) || value == static_cast<int>(TileType::Bomb);
}

bool IsKnownBoosterType(long long value) {
    return FindBoosterKind(value) != nullptr;
}

std::string Indexed(const std::string& where, std::string_view name, std::size_t index) {
    return where + "." + std::string(name) + "[" + std::to_string(index) + "]";
}

std::optional<BoardData::TileList> ReadTileList(const Json& json, const std::string& where,
                                                std::string* error) {
    StrictMembers members(json, where, error);
    if (!members.IsObject()) return std::nullopt;
    const Json* list = nullptr;
    if (!members.Array("tileList", list, Limits::MaxStackHeight)) return std::nullopt;
    BoardData::TileList tiles;
    if (!list) return tiles;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& entry = (*list)[i];
        long long raw = 0;
        if (!engine::FromJsonValue(entry, raw) || !IsKnownTileType(raw)) {
            Fail(error, Indexed(where, "tileList", i) + ": not a known block type (" + entry.dump() + ")");
            return std::nullopt;
        }
        tiles.tileList.push_back(static_cast<TileType>(raw));
    }
    return tiles;
}

// Rejects stored shapes whose sizes would make building them expensive before the definition's own
// consistency check walks them.
bool CheckShapeBounds(const ShapeData& shape, const std::string& where, std::string* error) {
    const auto far = [](int v) { return std::abs(static_cast<long long>(v)) > Limits::MaxShapeOffset; };
    if (shape.baseCoordinates.size() > static_cast<std::size_t>(Limits::MaxShapeCells))
        return Fail(error,
                    where + ": too many base cells (" + std::to_string(shape.baseCoordinates.size()) + ")");
    for (GridCoord c : shape.baseCoordinates)
        if (far(c.x) || far(c.y)) return Fail(error, where + ": a base cell lies too far from the origin");
    if (shape.shapeHeight < 0 || shape.shapeHeight >= Limits::MaxStackHeight)
        return Fail(error, where + ": shapeHeight " + std::to_string(shape.shapeHeight) + " is out of range");
    const std::size_t maxBlocks = static_cast<std::size_t>(Limits::MaxShapeCells) * Limits::MaxStackHeight;
    if (shape.coordinates.size() > maxBlocks) return Fail(error, where + ": too many blocks");
    for (LayeredCoord c : shape.coordinates)
        if (c.layer < 0 || c.layer >= Limits::MaxStackHeight)
            return Fail(error, where + ": a block's layer is out of range");
    return true;
}

// Appends compact JSON text to one string without building a JSON tree: saving a long undo history
// on pause must cost little more than writing its bytes. The text is exactly what the engine's
// plain-record writer dumps for the same record (DumpJson, compact), which the round-trip tests
// compare against.
class JsonText {
public:
    explicit JsonText(std::string& out) : out_(out) {}

    void Raw(std::string_view fragment) { out_.append(fragment); }
    void Int(long long value) {
        char digits[24];
        const auto written = std::to_chars(digits, digits + sizeof digits, value);
        out_.append(digits, written.ptr);
    }
    void Bool(bool value) { out_.append(value ? "true" : "false"); }
    // Plain printable ASCII is copied as it stands; anything that needs escaping or may not be valid
    // UTF-8 goes through the engine's own dump, so escapes and replaced bytes stay identical.
    void String(const std::string& value) {
        const bool plain = std::all_of(value.begin(), value.end(),
                                       [](char c) { return c >= 0x20 && c < 0x7f && c != '"' && c != '\\'; });
        if (!plain) {
            out_.append(engine::DumpJson(Json(value)));
            return;
        }
        out_.push_back('"');
        out_.append(value);
        out_.push_back('"');
    }
    // An array of integers or of enumerations stored as their integer value.
    template <class T>
    void IntList(const std::vector<T>& values) {
        out_.push_back('[');
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (i) out_.push_back(',');
            Int(static_cast<long long>(values[i]));
        }
        out_.push_back(']');
    }
    // The elements of an array, comma separated; the brackets are the caller's.
    template <class T, class WriteOne>
    void List(const std::vector<T>& values, WriteOne writeOne) {
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (i) out_.push_back(',');
            writeOne(values[i]);
        }
    }

private:
    std::string& out_;
};

void AppendCell(JsonText& text, GridCoord c) {
    text.Raw(R"({"x":)");
    text.Int(c.x);
    text.Raw(R"(,"y":)");
    text.Int(c.y);
    text.Raw("}");
}

// The members of ShapeData::Write, in its order.
void AppendShape(JsonText& text, const ShapeData& shape) {
    text.Raw(R"({"name":)");
    text.String(shape.name);
    text.Raw(R"(,"baseDifficulty":)");
    text.Int(shape.baseDifficulty);
    text.Raw(R"(,"appearanceRate":)");
    text.Int(shape.appearanceRate);
    text.Raw(R"(,"baseCoordinates":[)");
    text.List(shape.baseCoordinates, [&](GridCoord c) { AppendCell(text, c); });
    text.Raw(R"(],"coordinates":[)");
    text.List(shape.coordinates, [&](LayeredCoord c) {
        text.Raw(R"({"x":)");
        text.Int(c.x);
        text.Raw(R"(,"y":)");
        text.Int(c.y);
        text.Raw(R"(,"z":)");
        text.Int(c.layer);
        text.Raw("}");
    });
    text.Raw(R"(],"extraDifficulty":)");
    text.Int(shape.extraDifficulty);
    text.Raw(R"(,"shapeHeight":)");
    text.Int(shape.shapeHeight);
    text.Raw(R"(,"specialTiles":[)");
    text.List(shape.specialTiles, [&](const ShapeData::SpecialTileCoord& special) {
        text.Raw(R"({"coord":)");
        AppendCell(text, special.coord);
        text.Raw(R"(,"tileType":)");
        text.Int(static_cast<int>(special.tileType));
        text.Raw("}");
    });
    text.Raw(R"(],"isCompleted":)");
    text.Bool(shape.isCompleted);
    text.Raw("}");
}

} // namespace

std::string MemberError(std::string_view where, std::string_view name, std::string_view what) {
    std::string text(where);
    text += '.';
    text += name;
    text += ": ";
    text += what;
    return text;
}

BoardData::BoardData(int size) {
    const std::size_t n = static_cast<std::size_t>(std::max(size, 0));
    Rows.assign(n, BoardRow{std::vector<TileList>(n)});
}

bool BoardData::IsSquare() const {
    return std::all_of(Rows.begin(), Rows.end(),
                       [n = Rows.size()](const BoardRow& row) { return row.Cols.size() == n; });
}

const std::vector<TileType>& BoardData::At(int x, int y) const {
    return Rows[static_cast<std::size_t>(x)].Cols[static_cast<std::size_t>(y)].tileList;
}

void BoardData::Set(int x, int y, std::vector<TileType> types) {
    Rows[static_cast<std::size_t>(x)].Cols[static_cast<std::size_t>(y)] = TileList{std::move(types)};
}

void AppendJsonText(const GameState& state, std::string& out) {
    JsonText text(out);
    text.Raw(R"({"boardData":{"Rows":[)");
    text.List(state.boardData.Rows, [&](const BoardData::BoardRow& row) {
        text.Raw(R"({"Cols":[)");
        text.List(row.Cols, [&](const BoardData::TileList& cell) {
            text.Raw(R"({"tileList":)");
            text.IntList(cell.tileList);
            text.Raw("}");
        });
        text.Raw("]}");
    });
    text.Raw(R"(]},"currentShapes":[)");
    text.List(state.currentShapes, [&](const ShapeData& shape) { AppendShape(text, shape); });
    text.Raw(R"(],"boosterAmounts":[)");
    text.List(state.boosterAmounts, [&](const BoosterData& booster) {
        text.Raw(R"({"boosterType":)");
        text.Int(static_cast<int>(booster.boosterType));
        text.Raw(R"(,"amount":)");
        text.Int(booster.amount);
        text.Raw("}");
    });
    text.Raw(R"(],"scoreStack":)");
    text.IntList(state.scoreStack);
    text.Raw(R"(,"currentScore":)");
    text.Int(state.currentScore);
    text.Raw(R"(,"currentStreak":)");
    text.Int(state.currentStreak);
    text.Raw(R"(,"gameOver":)");
    text.Bool(state.gameOver);
    text.Raw("}");
}

std::string ToJsonText(const GameState& state) {
    std::string out;
    AppendJsonText(state, out);
    return out;
}

std::optional<BoardData> ReadBoardData(const Json& json, std::string* error) {
    StrictMembers members(json, "boardData", error);
    if (!members.IsObject()) return std::nullopt;
    const Json* rows = nullptr;
    if (!members.Array("Rows", rows, Limits::MaxBoardSize)) return std::nullopt;
    BoardData board;
    if (!rows) return board;
    for (std::size_t x = 0; x < rows->size(); ++x) {
        const std::string rowWhere = Indexed("boardData", "Rows", x);
        StrictMembers row((*rows)[x], rowWhere, error);
        const Json* cols = nullptr;
        if (!row.IsObject() || !row.Array("Cols", cols, Limits::MaxBoardSize)) return std::nullopt;
        BoardData::BoardRow boardRow;
        if (cols)
            for (std::size_t y = 0; y < cols->size(); ++y) {
                std::optional<BoardData::TileList> cell =
                    ReadTileList((*cols)[y], Indexed(rowWhere, "Cols", y), error);
                if (!cell) return std::nullopt;
                boardRow.Cols.push_back(std::move(*cell));
            }
        board.Rows.push_back(std::move(boardRow));
    }
    return board;
}

std::optional<BoosterData> ReadBoosterData(const Json& json, std::string* error) {
    StrictMembers members(json, "boosterAmounts[]", error);
    if (!members.IsObject()) return std::nullopt;
    long long type = 0;
    BoosterData booster;
    if (!members.Get("boosterType", type) || !members.Get("amount", booster.amount) ||
        !members.NotNegative("amount", booster.amount))
        return std::nullopt;
    if (!IsKnownBoosterType(type)) {
        Fail(error,
             MemberError(members.where(), "boosterType", "unknown booster type " + std::to_string(type)));
        return std::nullopt;
    }
    booster.boosterType = static_cast<BoosterType>(type);
    return booster;
}

std::optional<ShapeData> ReadStoredShape(const Json& json, std::string* error) {
    if (!json.is_object()) {
        Fail(error, std::string("currentShapes[]: expected an object, found ") + json.type_name());
        return std::nullopt;
    }
    ShapeData shape;
    shape.Read(engine::JsonReader(json));
    std::string reason;
    if (!CheckShapeBounds(shape, "currentShapes[] '" + shape.name + "'", error)) return std::nullopt;
    if (!shape.Validate(&reason)) {
        Fail(error, "currentShapes[]: " + reason);
        return std::nullopt;
    }
    return shape;
}

std::optional<GameState> ReadGameState(const Json& json, std::string* error) {
    StrictMembers members(json, "GameState", error);
    if (!members.IsObject()) return std::nullopt;
    GameState state;
    if (const Json* board = members.Member("boardData")) {
        std::optional<BoardData> read = ReadBoardData(*board, error);
        if (!read) return std::nullopt;
        state.boardData = std::move(*read);
    }
    const Json* shapes = nullptr;
    if (!members.Array("currentShapes", shapes, Limits::MaxTrayShapes)) return std::nullopt;
    if (shapes)
        for (const Json& entry : *shapes) {
            std::optional<ShapeData> shape = ReadStoredShape(entry, error);
            if (!shape) return std::nullopt;
            state.currentShapes.push_back(std::move(*shape));
        }
    const Json* boosters = nullptr;
    // One entry per booster of the bar; the three types cover every bar there is, a few times over.
    if (!members.Array("boosterAmounts", boosters, 16)) return std::nullopt;
    if (boosters)
        for (const Json& entry : *boosters) {
            std::optional<BoosterData> booster = ReadBoosterData(entry, error);
            if (!booster) return std::nullopt;
            state.boosterAmounts.push_back(*booster);
        }
    if (!members.Get("scoreStack", state.scoreStack) || !members.Get("currentScore", state.currentScore) ||
        !members.NotNegative("currentScore", state.currentScore) ||
        !members.Get("currentStreak", state.currentStreak) ||
        !members.NotNegative("currentStreak", state.currentStreak) ||
        !members.Get("gameOver", state.gameOver))
        return std::nullopt;
    return state;
}

std::optional<GameState> ParseGameState(std::string_view text, std::string* error) {
    std::optional<Json> json = engine::ParseJson(text, error);
    if (!json) return std::nullopt;
    return ReadGameState(*json, error);
}

} // namespace tessara::SavedGame
