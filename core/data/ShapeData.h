#pragma once
// The definition of a shape: its base cells (a polyomino), the solid stack of blocks on each base
// cell, its difficulty, how often the generator offers it, and which top blocks are special.
// Definitions are shared by reference: the generator hands out the same base definition for every
// un-raised offer, and a live Shape keeps the definition it was built from.
//
// Offsets are relative to the shape's origin cell (0, 0), x growing rightwards and y downwards, as
// on the board. A layered cell (x, y, layer) is one block; layer 0 is the bottom of the stack.

#include "core/model/BlockType.h"
#include "core/model/GridCoord.h"
#include "engine/platform/JsonRecord.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tessara {

class BoolGrid;

class ShapeData {
public:
    // A base cell whose top block is of a special type (a bomb).
    struct SpecialTileCoord {
        GridCoord coord;
        model::BlockType tileType = model::BlockType::Regular;

        SpecialTileCoord() = default;
        SpecialTileCoord(GridCoord c, model::BlockType type) : coord(c), tileType(type) {}
        bool operator==(const SpecialTileCoord&) const = default;
    };

    // Stored fields, in the order of their JSON members.
    std::string name;
    int baseDifficulty = 0;
    // Weight in the generator's pool: the definition is in the pool this many times.
    int appearanceRate = 0;
    std::vector<GridCoord> baseCoordinates;
    // Every block of the shape. Empty means "not built yet": Coordinates() builds it from the base cells.
    std::vector<LayeredCoord> coordinates;
    // Difficulty added by raising stacks; each raised block costs its layer number.
    int extraDifficulty = 0;
    // Highest layer index present (0 for a flat shape).
    int shapeHeight = 0;
    std::vector<SpecialTileCoord> specialTiles;
    // The top blocks' types have been decided; the generator draws no more types for this definition.
    bool isCompleted = false;

    int BaseDifficulty() const { return baseDifficulty; }
    int AppearanceRate() const { return appearanceRate; }
    const std::vector<GridCoord>& BaseCoordinates() const { return baseCoordinates; }
    int Difficulty() const { return baseDifficulty + extraDifficulty; }
    int Height() const { return shapeHeight; }
    bool HasSpecialTile() const { return !specialTiles.empty(); }
    bool IsCompleted() const { return isCompleted; }

    // Every block, built on first use as one layer-0 block per base cell (in base order).
    const std::vector<LayeredCoord>& Coordinates();
    // Adds one block; a block that is already present is logged and ignored.
    void AddCoordinate(LayeredCoord coord);
    // Number of blocks on a base cell; a cell that is not a base cell is logged and yields 0.
    int GetHeightAt(GridCoord cell);
    void IncreaseDifficulty(int amount) { extraDifficulty += amount; }
    // A fresh flat copy: same name, base cells, base difficulty and rate; no raised blocks, no
    // special tiles, not completed.
    std::shared_ptr<ShapeData> Clone() const;
    // Authoring aid: the base cells become every true cell of the grid, columns outer, rows inner.
    void CreateBaseCoordinates(const BoolGrid& grid);
    void AddSpecialTile(GridCoord cell, model::BlockType type);
    // The type of the first special entry for that cell, if any.
    std::optional<model::BlockType> GetSpecialTile(GridCoord cell) const;
    void CompleteShape() { isCompleted = true; }
    // A full copy with every base cell, block and special cell moved to mapped(x, y), blocks keeping
    // their layers (the developer rotation of a shape). Definitions are shared between offers, so a
    // turn never changes this one.
    std::shared_ptr<ShapeData> Turned(GridCoord (*mapped)(GridCoord)) const;

    // Checks that the definition can be built into a shape: distinct base cells, blocks only on base
    // cells, solid stacks starting at layer 0, a matching height, known special types. Stored or
    // authored definitions are checked before use; the answer says what is wrong.
    bool Validate(std::string* error = nullptr) const;

    // The plain-record JSON form (members in field order; the lookup tables are not stored).
    void Write(engine::JsonTextWriter& writer) const;
    void Read(const engine::JsonReader& reader);

private:
    void InitCoordinates();
    void BuildHeightsFromCoordinates();

    // Duplicate guard for AddCoordinate, built from `coordinates` on first need.
    std::optional<std::set<LayeredCoord>> coordinatesSet_;
    // Blocks per base cell, built together with `coordinates` or rebuilt from it.
    std::optional<std::map<GridCoord, int>> heightDictionary_;
};

using ShapeDataPtr = std::shared_ptr<ShapeData>;

} // namespace tessara
