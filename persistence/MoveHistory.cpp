/*
 * Turns a game's move history into JSON text and back, and finds the board that stood before a
 * given move. ToJsonText writes the start board and each move, every board as a line from
 * EncodeBoard beside its digest. ParseMoveHistory goes the other way through ReadBoard, ReadRecord
 * and ReadFootprint, where one refused value ends the whole parse. JSON types are checked before a
 * value is taken out, because nlohmann's get throws on a wrong type. Writers and readers must
 * change together, or stored histories stop loading.
 */
#include "persistence/MoveHistory.h"

#include "core/model/BoardDigest.h"
#include "persistence/GameStateRecords.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace tessara::SavedGame {

namespace {

using nlohmann::json;

std::string EncodeStack(const model::BoardGrid::Stack& stack) {
    std::string text;
    for (model::BlockType type : stack)
        text += static_cast<char>('0' + static_cast<int>(type));
    return text;
}

// Accepts only the digits 0 and 1. An empty text is a valid, empty stack, so nullopt means refused
// and not empty. A further block type would have to be allowed here too.
std::optional<model::BoardGrid::Stack> DecodeStack(std::string_view text) {
    if (text.size() > static_cast<std::size_t>(Limits::MaxStackHeight)) return std::nullopt;
    model::BoardGrid::Stack stack;
    for (char c : text) {
        if (c != '0' && c != '1') return std::nullopt;
        stack.push_back(static_cast<model::BlockType>(c - '0'));
    }
    return stack;
}

json FootprintJson(const model::Footprint& shape) {
    json cells = json::array();
    for (GridCoord c : shape.cells)
        cells.push_back({c.x, c.y});
    json stacks = json::array();
    for (const model::BoardGrid::Stack& stack : shape.stacks)
        stacks.push_back(EncodeStack(stack));
    return {{"cells", cells}, {"stacks", stacks}};
}

// The member `name` of `object` as an int within [low, high].
std::optional<int> IntMember(const json& object, const char* name, int low, int high) {
    auto it = object.find(name);
    if (it == object.end() || !it->is_number_integer()) return std::nullopt;
    // Taken as long long so the range check sees the real size: 4294967296 squeezed into a 32-bit
    // int first would turn into 0 and could pass.
    const auto value = it->get<long long>();
    if (value < low || value > high) return std::nullopt;
    return static_cast<int>(value);
}

std::optional<model::Footprint> ReadFootprint(const json& value) {
    if (!value.is_object()) return std::nullopt;
    auto cells = value.find("cells");
    auto stacks = value.find("stacks");
    if (cells == value.end() || stacks == value.end() || !cells->is_array() || !stacks->is_array())
        return std::nullopt;
    // Oversized lists are turned away before the loops copy anything. There may be fewer stacks
    // than cells, but not more.
    if (cells->size() > static_cast<std::size_t>(Limits::MaxShapeCells) || stacks->size() > cells->size())
        return std::nullopt;
    model::Footprint shape;
    for (const json& cell : *cells) {
        if (!cell.is_array() || cell.size() != 2 || !cell[0].is_number_integer() ||
            !cell[1].is_number_integer())
            return std::nullopt;
        const auto x = cell[0].get<long long>();
        const auto y = cell[1].get<long long>();
        if (std::llabs(x) > Limits::MaxShapeOffset || std::llabs(y) > Limits::MaxShapeOffset)
            return std::nullopt;
        shape.cells.push_back({static_cast<int>(x), static_cast<int>(y)});
    }
    for (const json& stack : *stacks) {
        if (!stack.is_string()) return std::nullopt;
        std::optional<model::BoardGrid::Stack> types = DecodeStack(stack.get_ref<const std::string&>());
        if (!types) return std::nullopt;
        shape.stacks.push_back(std::move(*types));
    }
    return shape;
}

// A board member with its digest: both must be there and agree.
std::optional<model::BoardGrid> ReadBoard(const json& object, const char* boardName, const char* digestName) {
    auto board = object.find(boardName);
    auto digest = object.find(digestName);
    if (board == object.end() || !board->is_string() || digest == object.end() ||
        !digest->is_number_unsigned())
        return std::nullopt;
    std::optional<model::BoardGrid> grid = DecodeBoard(board->get_ref<const std::string&>());
    // The digest is taken from the decoded grid and not from the text, so a text that is well
    // formed but yields another board than the one saved is caught here.
    if (!grid || model::Digest(*grid) != digest->get<std::uint64_t>()) return std::nullopt;
    return grid;
}

// Reads the kind and the board first, then what a Turn or a Place adds; Other and Undo need no
// more. ParseMoveHistory takes a `why` of "unreadable" to mean there is no further detail.
std::optional<MoveRecord> ReadRecord(const json& value, int boardSize, std::string& why) {
    why = "unreadable";
    if (!value.is_object()) return std::nullopt;
    MoveRecord record;
    // The bounds are the first and last MoveKind values, so the cast below lands on a declared
    // kind. A new kind needs the upper bound raised.
    const std::optional<int> kind = IntMember(value, "kind", 0, 3);
    if (!kind) return std::nullopt;
    record.kind = static_cast<MoveKind>(*kind);
    std::optional<model::BoardGrid> after = ReadBoard(value, "board", "digest");
    if (!after) {
        why = "its board does not match its digest";
        return std::nullopt;
    }
    if (after->Size() != boardSize) {
        why = "its board has another size";
        return std::nullopt;
    }
    record.after = std::move(*after);
    if (record.kind == MoveKind::Turn) {
        const std::optional<int> turn = IntMember(value, "turn", -1, 1);
        if (!turn || *turn == 0) return std::nullopt;
        record.turn = *turn;
    }
    if (record.kind == MoveKind::Place) {
        auto offered = value.find("offered");
        if (offered == value.end() || !offered->is_array() || offered->empty() ||
            offered->size() > static_cast<std::size_t>(Limits::MaxTrayShapes))
            return std::nullopt;
        for (const json& shape : *offered) {
            std::optional<model::Footprint> footprint = ReadFootprint(shape);
            if (!footprint) return std::nullopt;
            record.offered.push_back(std::move(*footprint));
        }
        // The index is checked against the shapes just read, so `offered` has to be filled first:
        // with 3 shapes it may be 0 to 2. A parsed Place therefore has a shape for Placed() to
        // return.
        const std::optional<int> index =
            IntMember(value, "shape", 0, static_cast<int>(record.offered.size()) - 1);
        const std::optional<int> x = IntMember(value, "x", 0, boardSize - 1);
        const std::optional<int> y = IntMember(value, "y", 0, boardSize - 1);
        if (!index || !x || !y) return std::nullopt;
        record.shapeIndex = *index;
        record.cell = {*x, *y};
    }
    return record;
}

} // namespace

const model::Footprint* MoveRecord::Placed() const {
    if (kind != MoveKind::Place || shapeIndex < 0 || shapeIndex >= static_cast<int>(offered.size()))
        return nullptr;
    return &offered[static_cast<std::size_t>(shapeIndex)];
}

// The board before move 3 is the one move 2 left, moves[2].after counting from 0. An index past
// the end is clamped to Count(): with 5 moves, 9 gives moves[4].after, the final board. The
// reference points into this history and lasts only while its boards stay in place.
const model::BoardGrid& MoveHistory::BoardBefore(int index) const {
    return index <= 0 || moves.empty() ? start
                                       : moves[static_cast<std::size_t>(std::min(index, Count()) - 1)].after;
}

std::string EncodeBoard(const model::BoardGrid& grid) {
    std::string text;
    for (int y = 0; y < grid.Size(); ++y)
        for (int x = 0; x < grid.Size(); ++x) {
            // A comma goes before each cell but the first, so even empty cells can be told apart.
            // A 2 by 2 board holding 1, nothing, a hole and 0 under 1 gives "1,,#,01".
            if (x != 0 || y != 0) text += ',';
            if (grid.IsHole({x, y}))
                text += '#';
            else
                text += EncodeStack(grid.StackAt({x, y}));
        }
    return text;
}

// Splits at the commas, derives the side length from the number of cells, then fills the grid in
// the order EncodeBoard wrote it. "1,,#,01" has 4 cells, so the size is 2 and cell 2, the hole,
// lands at x = 2 % 2 = 0, y = 2 / 2 = 1.
std::optional<model::BoardGrid> DecodeBoard(std::string_view text) {
    std::vector<std::string_view> cells;
    std::size_t from = 0;
    while (true) {
        const std::size_t comma = text.find(',', from);
        cells.push_back(
            text.substr(from, comma == std::string_view::npos ? std::string_view::npos : comma - from));
        if (comma == std::string_view::npos) break;
        from = comma + 1;
        if (cells.size() > static_cast<std::size_t>(Limits::MaxBoardSize * Limits::MaxBoardSize))
            return std::nullopt;
    }
    // Rounding the root and squaring it again shows whether the count is a square: 10 cells give
    // 3, and 9 is not 10. An empty text needs its own test, because it splits into one empty cell
    // and would pass as a board of size 1.
    const int size = static_cast<int>(std::lround(std::sqrt(static_cast<double>(cells.size()))));
    if (text.empty() || size * size != static_cast<int>(cells.size()) || size > Limits::MaxBoardSize)
        return std::nullopt;
    model::BoardGrid grid(size);
    for (int i = 0; i < size * size; ++i) {
        const GridCoord cell{i % size, i / size};
        const std::string_view code = cells[static_cast<std::size_t>(i)];
        if (code == "#") {
            grid.SetHole(cell, true);
            continue;
        }
        std::optional<model::BoardGrid::Stack> stack = DecodeStack(code);
        if (!stack) return std::nullopt;
        grid.SetStack(cell, std::move(*stack));
    }
    return grid;
}

std::string ToJsonText(const MoveHistory& history) {
    json moves = json::array();
    for (const MoveRecord& move : history.moves) {
        json record = {{"kind", static_cast<int>(move.kind)},
                       {"board", EncodeBoard(move.after)},
                       {"digest", model::Digest(move.after)}};
        if (move.kind == MoveKind::Turn) record["turn"] = move.turn;
        if (move.kind == MoveKind::Place) {
            json offered = json::array();
            for (const model::Footprint& shape : move.offered)
                offered.push_back(FootprintJson(shape));
            record["offered"] = std::move(offered);
            record["shape"] = move.shapeIndex;
            record["x"] = move.cell.x;
            record["y"] = move.cell.y;
        }
        moves.push_back(std::move(record));
    }
    const json root = {{"start", EncodeBoard(history.start)},
                       {"startDigest", model::Digest(history.start)},
                       {"moves", std::move(moves)}};
    return root.dump();
}

std::optional<MoveHistory> ParseMoveHistory(std::string_view text, std::string* error) {
    auto fail = [error](std::string why) -> std::optional<MoveHistory> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    // The last argument turns exceptions off, so malformed text comes back as a discarded value,
    // which is tested below.
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return fail("not a JSON object");
    MoveHistory history;
    std::optional<model::BoardGrid> start = ReadBoard(root, "start", "startDigest");
    if (!start) return fail("the start board is unreadable or does not match its digest");
    history.start = std::move(*start);
    auto moves = root.find("moves");
    if (moves == root.end() || !moves->is_array()) return fail("the moves are missing");
    if (moves->size() > MoveHistory::MaxMoves)
        return fail("more than " + std::to_string(MoveHistory::MaxMoves) + " moves");
    for (std::size_t i = 0; i < moves->size(); ++i) {
        std::string why;
        std::optional<MoveRecord> record = ReadRecord((*moves)[i], history.start.Size(), why);
        // Moves are counted from 1 in the message, so a wrong board size in moves[2] reads "move 3
        // is unreadable: its board has another size".
        if (!record)
            return fail("move " + std::to_string(i + 1) + " is " +
                        (why == "unreadable" ? why : "unreadable: " + why));
        history.moves.push_back(std::move(*record));
    }
    return history;
}

} // namespace tessara::SavedGame
