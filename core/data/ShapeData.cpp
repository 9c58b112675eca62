/*
 * Builds, grows, turns, checks and stores a shape described by base cells and stacked blocks.
 * InitCoordinates derives the bottom layer from baseCoordinates the first time blocks are needed,
 * and AddCoordinate adds further ones. The coordinates list is the source of truth:
 * coordinatesSet_ and heightDictionary_ are lookups derived from it, built on demand and dropped
 * when Read or Turned replaces the cells. Validate checks the data without changing it, and Write
 * leaves the two lookups out.
 */
#include "core/data/ShapeData.h"

#include "core/data/BoolGrid.h"
#include "engine/platform/Log.h"

#include <sstream>

namespace tessara {
namespace {

template <class T>
std::string Text(const T& value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// Reads {"x", "y"} (and "z" for a block); a missing or mistyped member keeps 0, as for any record.
GridCoord ReadCell(const engine::Json& j) {
    engine::JsonReader r(j);
    GridCoord c;
    r.Get("x", c.x);
    r.Get("y", c.y);
    return c;
}

LayeredCoord ReadBlock(const engine::Json& j) {
    engine::JsonReader r(j);
    LayeredCoord c;
    r.Get("x", c.x);
    r.Get("y", c.y);
    r.Get("z", c.layer);
    return c;
}

// A list is read whole, like every list of a record: unless the member is an array of objects the
// field keeps its value.
template <class T, class ReadOne>
void ReadList(const engine::Json* member, std::vector<T>& field, ReadOne readOne) {
    if (!member || !member->is_array()) return;
    // Items are gathered aside first: in a list of two objects and a number, the number ends the
    // read and the field still holds its old content.
    std::vector<T> items;
    items.reserve(member->size());
    for (const engine::Json& element : *member) {
        if (!element.is_object()) return;
        items.push_back(readOne(element));
    }
    field = std::move(items);
}

bool IsKnownType(model::BlockType type) {
    return type == model::BlockType::Regular || type == model::BlockType::Bomb;
}

// Returns false so that Validate can record the text and leave in one statement; a null error just
// drops the text.
bool Fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

} // namespace

// Puts one block at layer 0 on each distinct base cell: (0,0) and (1,0) become two blocks, both
// cells with height 1. Does nothing once there are blocks, so those loaded by Read are kept.
void ShapeData::InitCoordinates() {
    if (!coordinates.empty()) return;
    heightDictionary_.emplace();
    coordinatesSet_.reset();
    coordinates.reserve(baseCoordinates.size());
    for (GridCoord cell : baseCoordinates) {
        // A base cell listed twice is a definition error; building it twice would put two blocks
        // in one place, so the repeat is reported and left out.
        if (!heightDictionary_->emplace(cell, 1).second) {
            engine::Log::Error("Base cell " + Text(cell) + " is listed twice in Shape " + name);
            continue;
        }
        coordinates.emplace_back(cell.x, cell.y, 0);
    }
}

const std::vector<LayeredCoord>& ShapeData::Coordinates() {
    InitCoordinates();
    return coordinates;
}

void ShapeData::AddCoordinate(LayeredCoord coord) {
    // The base layer must exist first; otherwise the added block would make the list non-empty and
    // InitCoordinates would skip the base layer from then on.
    InitCoordinates();
    if (!coordinatesSet_) coordinatesSet_.emplace(coordinates.begin(), coordinates.end());
    if (coordinatesSet_->contains(coord)) {
        engine::Log::Error("Cannot add coords " + Text(coord) + " they already exist in Shape " + name);
        return;
    }
    // Heights are missing here when the blocks came from Read or Turned, because InitCoordinates
    // returned before making the table.
    if (!heightDictionary_) BuildHeightsFromCoordinates();
    coordinates.push_back(coord);
    coordinatesSet_->insert(coord);
    // A height counts layers while shapeHeight is the highest layer index: a block at layer 2 on a
    // cell of height 1 gives height 3 and a shapeHeight of at least 2. A cell new to the table
    // starts at 0.
    int& height = (*heightDictionary_)[coord.Cell()];
    if (coord.layer + 1 > height) height = coord.layer + 1;
    if (coord.layer > shapeHeight) shapeHeight = coord.layer;
}

// Keeps the highest layer plus one per cell, so the order of the blocks does not matter: layers 2,
// 0, 1 give 3.
void ShapeData::BuildHeightsFromCoordinates() {
    heightDictionary_.emplace();
    for (LayeredCoord c : coordinates) {
        int& height = (*heightDictionary_)[c.Cell()];
        if (c.layer + 1 > height) height = c.layer + 1;
    }
}

int ShapeData::GetHeightAt(GridCoord cell) {
    if (coordinates.empty()) InitCoordinates();
    if (!heightDictionary_) BuildHeightsFromCoordinates();
    auto found = heightDictionary_->find(cell);
    if (found == heightDictionary_->end()) {
        engine::Log::Error("Couldn't find height of coordinates " + Text(cell));
        return 0;
    }
    return found->second;
}

// Makes a fresh shape from the base cells only: added blocks, special tiles, extraDifficulty and
// isCompleted are not carried over. Turned, by contrast, starts from a full copy.
std::shared_ptr<ShapeData> ShapeData::Clone() const {
    auto copy = std::make_shared<ShapeData>();
    copy->name = name;
    copy->baseDifficulty = baseDifficulty;
    copy->appearanceRate = appearanceRate;
    copy->baseCoordinates = baseCoordinates;
    copy->InitCoordinates();
    return copy;
}

// Lists cells column by column, so a full 2 by 2 grid gives (0,0), (0,1), (1,0), (1,1). Blocks
// already in coordinates are not touched.
void ShapeData::CreateBaseCoordinates(const BoolGrid& grid) {
    baseCoordinates.clear();
    for (int column = 0; column < grid.Columns(); ++column)
        for (int row = 0; row < grid.Rows(); ++row)
            if (grid(column, row)) baseCoordinates.emplace_back(column, row);
}

void ShapeData::AddSpecialTile(GridCoord cell, model::BlockType type) {
    specialTiles.emplace_back(cell, type);
}

std::optional<model::BlockType> ShapeData::GetSpecialTile(GridCoord cell) const {
    // The first match wins, so adding a second type for the same cell leaves the answer unchanged.
    for (const SpecialTileCoord& special : specialTiles)
        if (special.coord == cell) return special.tileType;
    return std::nullopt;
}

// mapped must send different cells to different cells, or stacks would merge. Only the cell moves:
// with (x, y) going to (y, -x), a block on (2, 1) at layer 3 lands on (1, -2), still at layer 3.
std::shared_ptr<ShapeData> ShapeData::Turned(GridCoord (*mapped)(GridCoord)) const {
    auto copy = std::make_shared<ShapeData>(*this);
    for (GridCoord& c : copy->baseCoordinates)
        c = mapped(c);
    for (LayeredCoord& c : copy->coordinates) {
        GridCoord moved = mapped(c.Cell());
        c = LayeredCoord(moved.x, moved.y, c.layer);
    }
    for (SpecialTileCoord& special : copy->specialTiles)
        special.coord = mapped(special.coord);
    // The lookup tables are rebuilt from the moved cells on first need.
    copy->coordinatesSet_.reset();
    copy->heightDictionary_.reset();
    return copy;
}

// Stops at the first problem found. Empty coordinates pass, since InitCoordinates can still build
// them from the base cells.
bool ShapeData::Validate(std::string* error) const {
    const std::string who = "Shape '" + name + "': ";
    if (baseCoordinates.empty()) return Fail(error, who + "it has no base cells");
    // Height 0 marks a base cell on which no block has been seen yet.
    std::map<GridCoord, int> heights;
    for (GridCoord cell : baseCoordinates)
        if (!heights.emplace(cell, 0).second)
            return Fail(error, who + "base cell " + Text(cell) + " is listed twice");
    if (!coordinates.empty()) {
        std::set<LayeredCoord> seen;
        int top = 0;
        for (LayeredCoord c : coordinates) {
            if (c.layer < 0) return Fail(error, who + "block " + Text(c) + " has a negative layer");
            auto cell = heights.find(c.Cell());
            if (cell == heights.end())
                return Fail(error, who + "block " + Text(c) + " is not on a base cell");
            if (!seen.insert(c).second) return Fail(error, who + "block " + Text(c) + " is listed twice");
            cell->second = std::max(cell->second, c.layer + 1);
            top = std::max(top, c.layer);
        }
        // Solid stacks: a cell of height h holds exactly the layers 0 .. h-1.
        for (auto [cell, height] : heights) {
            if (height == 0) return Fail(error, who + "base cell " + Text(cell) + " has no block");
            // Blocks at layers 0 and 2 give height 3, and the missing layer 1 is reported here.
            for (int layer = 0; layer < height; ++layer)
                if (!seen.contains(LayeredCoord(cell.x, cell.y, layer)))
                    return Fail(error, who + "the stack on " + Text(cell) + " has a gap at layer " +
                                           std::to_string(layer));
        }
        if (top != shapeHeight)
            return Fail(error, who + "shapeHeight is " + std::to_string(shapeHeight) +
                                   " but the highest layer is " + std::to_string(top));
    }
    // Only the type is checked here; the cell is not compared with the base cells.
    for (const SpecialTileCoord& special : specialTiles)
        if (!IsKnownType(special.tileType))
            return Fail(error, who + "special tile on " + Text(special.coord) + " has the unknown type " +
                                   std::to_string(static_cast<int>(special.tileType)));
    return true;
}

void ShapeData::Write(engine::JsonTextWriter& writer) const {
    const auto cell = [](engine::JsonTextWriter& w, GridCoord c) {
        w.Object([&](engine::JsonTextWriter& m) { m.Put("x", c.x).Put("y", c.y); });
    };
    writer.Put("name", name)
        .Put("baseDifficulty", baseDifficulty)
        .Put("appearanceRate", appearanceRate)
        .PutEach("baseCoordinates", baseCoordinates, cell)
        .PutEach("coordinates", coordinates,
                 [](engine::JsonTextWriter& w, LayeredCoord c) {
                     w.Object(
                         [&](engine::JsonTextWriter& m) { m.Put("x", c.x).Put("y", c.y).Put("z", c.layer); });
                 })
        .Put("extraDifficulty", extraDifficulty)
        .Put("shapeHeight", shapeHeight)
        .PutEach("specialTiles", specialTiles,
                 [&](engine::JsonTextWriter& w, const SpecialTileCoord& s) {
                     w.Object([&](engine::JsonTextWriter& m) {
                         m.Name("coord");
                         cell(m, s.coord);
                         m.Put("tileType", static_cast<int>(s.tileType));
                     });
                 })
        .Put("isCompleted", isCompleted);
}

void ShapeData::Read(const engine::JsonReader& reader) {
    reader.Get("name", name);
    reader.Get("baseDifficulty", baseDifficulty);
    reader.Get("appearanceRate", appearanceRate);
    ReadList(reader.Member("baseCoordinates"), baseCoordinates, ReadCell);
    ReadList(reader.Member("coordinates"), coordinates, ReadBlock);
    reader.Get("extraDifficulty", extraDifficulty);
    reader.Get("shapeHeight", shapeHeight);
    ReadList(reader.Member("specialTiles"), specialTiles, [](const engine::Json& s) {
        engine::JsonReader entry(s);
        SpecialTileCoord special;
        // An entry without a coord object is still kept, with its default cell.
        if (const engine::Json* coord = entry.Member("coord"); coord && coord->is_object())
            special.coord = ReadCell(*coord);
        entry.Get("tileType", special.tileType);
        return special;
    });
    reader.Get("isCompleted", isCompleted);
    // The lookup tables describe the old blocks; they are rebuilt from the new ones on first need.
    coordinatesSet_.reset();
    heightDictionary_.reset();
}

} // namespace tessara
