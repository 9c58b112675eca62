#pragma once
// Produces every shape the tray offers. A base definition is drawn from a weighted pool (without
// replacement until the pool is empty), a target difficulty from the current stage's range, the
// definition's stacks are raised until the difficulty is paid for, the type of each top block is
// drawn from the stage's weighted pool of block types (that is how bombs enter the game), and the
// live Shape is built with its picking collider. Queued override definitions (restored game, undo,
// tutorial, style change) skip every random part. Every draw goes through GameRandom, in the order
// pool index, target difficulty, one index per raised block, one type index per undecided top block.

#include "core/ShapeDataObject.h"
#include "core/StageData.h"
#include "core/TileContent.h"
#include "core/TileTemplates.h"
#include "core/data/ShapeData.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tessara {

class Board;
class Shape;

class ShapeFactory : public engine::Component {
public:
    // Edge of the square picking collider, in cells.
    static constexpr float PickingColliderTiles = 3.5f;

    // Supplies TileSize, TileHeight and the layer colours (configured).
    engine::Ref<Board> board;
    // When not empty, only these definitions are offered: flat, never overridden (developer aid).
    std::vector<std::shared_ptr<ShapeDataObject>> debugShapes;
    // Resource folder of the base definitions.
    std::string baseShapeFolder = ShapeDataObject::Folder;
    // The block templates of the "TileContents" folder; each is filed under the type it builds, a later
    // template of a type replacing an earlier one.
    std::vector<std::string> tileTemplatePaths = {TilePaths::Regular, TilePaths::Bomb};

    // A new shape, parented nowhere yet; nullptr only when there is nothing at all to offer.
    Shape* GetShape();
    // The current stage's difficulty range and top-block weights; refills the top-block pool.
    void SetDifficultyConfig(const StageData::StageConfig& config);
    // Replaces the queue of definitions to offer next (first entry first); an empty list empties it.
    // Queued definitions are offered as they are: no copy, no raising.
    void OverrideShapeData(const std::vector<ShapeDataPtr>& shapes);

    // A raised copy of `data`: `difficulty` (> 0) is paid block by block, each block costing its layer
    // number; a layer covers every base cell (in random order) before the next one starts, so stacks
    // stay solid and differ by at most one block. The last block may overshoot.
    static ShapeDataPtr IncreaseShapeHeight(const ShapeData& data, int difficulty);

    bool IsInit() const { return isInit_; }
    // The factory's own copies of the base definitions, in load order.
    const std::vector<ShapeDataPtr>& BaseShapes() const { return shapeData_; }
    // What is left of the base-definition pool and of the top-block type pool.
    const std::vector<ShapeDataPtr>& CurrentShapeSelection() const { return currentShapeSelection_; }
    const std::vector<TileContent::TileType>& TopTileList() const { return topTileList_; }
    const std::optional<StageData::StageConfig>& DifficultyConfig() const { return difficultyConfig_; }
    std::size_t OverrideCount() const { return overridenShapeData_.size(); }
    // Path of the block template filed under a type, or empty when none was loaded.
    std::string TilePrefabPath(TileContent::TileType type) const;

private:
    struct TileTemplate {
        std::string path;
        bool isSpecial = false;
    };

    void LoadData();
    void CreateShapeSelection();
    int ChooseRandomDifficulty() const;
    Shape* CreateShape(const ShapeDataPtr& data);
    void FillTileList();
    // The template path for one block of `data` (drawing a top-block type when that is still open).
    std::string ChooseTemplate(ShapeData& data, LayeredCoord coord);

    std::vector<ShapeDataPtr> shapeData_;
    std::vector<ShapeDataPtr> overridenShapeData_;
    std::optional<StageData::StageConfig> difficultyConfig_;
    bool isInit_ = false;
    std::vector<ShapeDataPtr> currentShapeSelection_;
    std::vector<TileContent::TileType> topTileList_;
    std::map<TileContent::TileType, TileTemplate> tilePrefabs_;
};

} // namespace tessara
