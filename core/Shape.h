#pragma once
// The live piece the player drags: built from a definition, it holds one block per layered cell,
// grouped per base cell (bottom first), laid out exactly as the blocks will sit on the board. Its
// pivot is the centre of its base layer; a marker object ("OriginCenter") marks the origin cell, and
// the tray casts its drop ray from there.

#include "core/data/ShapeData.h"
#include "core/model/GridCoord.h"
#include "core/model/Placement.h"
#include "core/model/TurnDirection.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <map>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace tessara {

class Board;
class TileContent;

class Shape : public engine::Component {
public:
    using TileStack = std::vector<TileContent*>;

    // Set by the board once the shape's stacks have moved into its cells.
    bool isPlaced = false;
    // The shape's resting local position in the tray.
    engine::Vec3 initialPosition{};

    // Builds the blocks. `tilePrefabs` holds one block template path per entry of data->Coordinates(),
    // in the same order. Marks the definition completed, so its top-block types stay as they are now.
    void Init(ShapeDataPtr data, const std::vector<std::string>& tilePrefabs, Board* board);

    // The blocks of a base cell, bottom first; a cell without blocks is logged and yields nullptr.
    TileStack* GetTilesAt(int xPos, int yPos);

    // Greys the whole shape (it fits nowhere) and brings the layer colours back.
    void Deactivate();
    void Activate();
    // Transparent at full board scale while dragged; opaque at the tray scale again afterwards.
    void StartDragging();
    void EndDragging();
    // Developer shortcut: a quarter turn of the piece and of its block layout.
    void Rotate(TurnDirection dir);
    // Re-tints every block with the board's current layer colours (unless greyed out).
    void ChangeColors();

    // The base cells (what the board tests and places).
    const std::vector<GridCoord>& Coordinates() const;
    // The shape as the rules see it: its base cells and each one's block types, bottom first.
    model::Footprint Footprint() const;
    int Difficulty() const;
    // World position of the origin cell's base block.
    engine::Vec3 OriginPosition() const;
    const ShapeDataPtr& ShapeData() const { return shapeData_; }

    bool IsDeactivated() const { return isDeactivated_; }
    const std::map<GridCoord, TileStack>& Tiles() const { return tiles_; }
    // One entry per block, in the order of the definition's Coordinates().
    const std::vector<GridCoord>& ShapeCoords() const { return shapeCoords_; }
    engine::Transform* OriginMarker() const;
    engine::Vec3 InitialSize() const { return initialSize_; }

private:
    TileContent* AddTile(LayeredCoord coord, float tileSize, float tileHeight, engine::Color color,
                         const std::string& tilePrefab);
    template <class Fn>
    void ForEachBlock(Fn&& fn) const;

    std::map<GridCoord, TileStack> tiles_;
    std::vector<GridCoord> shapeCoords_;
    ShapeDataPtr shapeData_;
    bool isDeactivated_ = false;
    engine::Vec3 initialSize_{1, 1, 1};
    engine::Ref<engine::GameObject> originPos_;
    engine::Ref<Board> board_;
};

} // namespace tessara
