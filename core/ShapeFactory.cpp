/*
 * Picks a definition, decides the type of its blocks and builds the live shape from it. Loading
 * waits for the first request, which also probes the templates so that block types can be mapped
 * to paths. Both random pools are lists in which an entry is repeated by its weight; a draw erases
 * its entry, and an empty pool is refilled just before it is needed. What is drawn for a special
 * top block is written back into the definition, so building from that definition again gives the
 * same block.
 */
#include "core/ShapeFactory.h"

#include "core/Board.h"
#include "core/GameRandom.h"
#include "core/Shape.h"
#include "core/SpecialTile.h"
#include "engine/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"

namespace tessara {

void ShapeFactory::LoadData() {
    engine::Engine& engine = engine::Engine::Instance();
    engine::Resources& resources = engine.resources();

    // Clones are kept so that what the factory later writes into a definition stays out of the
    // loaded asset.
    shapeData_.clear();
    for (const std::shared_ptr<ShapeDataObject>& asset : resources.LoadAll<ShapeDataObject>(baseShapeFolder))
        shapeData_.push_back(asset->Data()->Clone());

    // A template's type is only known from the block it builds: each one is built once under an
    // inactive holder (so none of its hooks run) and thrown away again at the end of the frame (the
    // first offer may be asked for in the middle of the world's update pass).
    tilePrefabs_.clear();
    engine::GameObject* holder = engine::GameObject::Create("TileTemplateProbe");
    holder->SetActive(false);
    for (const std::string& path : tileTemplatePaths) {
        engine::GameObject* built = resources.Instantiate(path, &holder->transform());
        TileContent* block = built ? built->GetComponentInChildren<TileContent>(true) : nullptr;
        if (!block) {
            engine::Log::Error("Block template " + path + " builds no block; it is not used");
            continue;
        }
        // The special flag comes from the class of the block that was built; ChooseTemplate uses
        // it to decide whether a drawn type must be recorded in the definition.
        tilePrefabs_[block->Type()] = TileTemplate{path, dynamic_cast<SpecialTile*>(block) != nullptr};
    }
    engine::GameObject::Destroy(holder);

    resources.UnloadUnusedAssets();
    isInit_ = true;
}

// Weights 3 and 1 give four entries, so four draws offer the first definition three times and the
// second once, in random order. A rate of 0 keeps a definition out.
void ShapeFactory::CreateShapeSelection() {
    currentShapeSelection_.clear();
    for (const ShapeDataPtr& data : shapeData_)
        for (int i = 0; i < data->appearanceRate; ++i)
            currentShapeSelection_.push_back(data);
}

void ShapeFactory::FillTileList() {
    topTileList_.clear();
    if (difficultyConfig_)
        for (const StageData::TileContentChance& chance : difficultyConfig_->topTileTypesChance)
            for (int i = 0; i < chance.appeareanceRate; ++i)
                topTileList_.push_back(chance.tileType);
    // Guarantees at least one entry, with or without a stage configuration, so ChooseTemplate can
    // draw straight after a refill.
    if (topTileList_.empty()) topTileList_.push_back(TileContent::TileType::Regular);
}

// Range excludes its upper bound, so the + 1 makes maxDifficulty reachable: 2 to 5 calls Range(2,
// 6). The caller must have checked that difficultyConfig_ is set.
int ShapeFactory::ChooseRandomDifficulty() const {
    return GameRandom::Range(difficultyConfig_->minDifficulty, difficultyConfig_->maxDifficulty + 1);
}

// Entries left over from the previous stage's top-block pool are dropped, while the pool of base
// definitions carries on where it was.
void ShapeFactory::SetDifficultyConfig(const StageData::StageConfig& config) {
    difficultyConfig_ = config;
    FillTileList();
}

void ShapeFactory::OverrideShapeData(const std::vector<ShapeDataPtr>& shapes) {
    overridenShapeData_ = shapes;
}

// The sources are tried in a fixed order: debug shapes, then the override queue, then the weighted
// pool. Only the pool branch raises stacks.
Shape* ShapeFactory::GetShape() {
    if (!isInit_) LoadData();

    ShapeDataPtr definition;
    if (!debugShapes.empty()) {
        const std::shared_ptr<ShapeDataObject>& debug =
            debugShapes[static_cast<std::size_t>(GameRandom::Range(0, static_cast<int>(debugShapes.size())))];
        // A null debug entry leaves the definition empty, which is reported below.
        if (debug) definition = debug->Data()->Clone();
    } else if (!overridenShapeData_.empty()) {
        definition = overridenShapeData_.front();
        overridenShapeData_.erase(overridenShapeData_.begin());
    } else {
        if (currentShapeSelection_.empty()) CreateShapeSelection();
        // Still empty after a refill means that no definition was loaded with a positive rate.
        if (currentShapeSelection_.empty()) {
            engine::Log::Error("There are no base shapes to offer: the \"" + baseShapeFolder +
                               "\" folder has no definition with an appearanceRate above 0");
            return nullptr;
        }
        int index = GameRandom::Range(0, static_cast<int>(currentShapeSelection_.size()));
        definition = currentShapeSelection_[static_cast<std::size_t>(index)];
        currentShapeSelection_.erase(currentShapeSelection_.begin() + index);
        if (!difficultyConfig_) {
            engine::Log::Error(
                "ShapeFactory has no stage configuration; shapes stay flat until SetDifficultyConfig");
        } else {
            // With a target of 5 and a base difficulty of 3, blocks worth 2 are added; a target at
            // or below the base leaves the definition unraised.
            int extra = ChooseRandomDifficulty() - definition->baseDifficulty;
            if (extra > 0) definition = IncreaseShapeHeight(*definition, extra);
        }
    }
    if (!definition) {
        engine::Log::Error("ShapeFactory was given an empty shape definition");
        return nullptr;
    }
    return CreateShape(definition);
}

ShapeDataPtr ShapeFactory::IncreaseShapeHeight(const ShapeData& data, int difficulty) {
    ShapeDataPtr raised = data.Clone();
    std::vector<GridCoord> remaining = raised->baseCoordinates;
    if (remaining.empty()) {
        engine::Log::Error("Base Coordinates cannot be Empty!");
        return raised;
    }
    // With two base cells and a difficulty of 5, layer 1 costs 1 + 1 and leaves 3, then layer 2
    // costs 2 + 2 and ends at -1: four blocks, and extraDifficulty grows by 6.
    int layer = 1;
    while (difficulty > 0) {
        if (remaining.empty()) {
            remaining = raised->baseCoordinates;
            ++layer;
        }
        int index = GameRandom::Range(0, static_cast<int>(remaining.size()));
        GridCoord cell = remaining[static_cast<std::size_t>(index)];
        raised->AddCoordinate(LayeredCoord(cell.x, cell.y, layer));
        // Taking the cell out keeps it from being raised twice in one layer.
        remaining.erase(remaining.begin() + index);
        raised->extraDifficulty += layer;
        difficulty -= layer;
    }
    return raised;
}

std::string ShapeFactory::ChooseTemplate(ShapeData& data, LayeredCoord coord) {
    TileContent::TileType type = TileContent::TileType::Regular;
    // Only blocks on the definition's shapeHeight layer can be something other than regular;
    // blocks on other layers use up no draw.
    if (coord.layer == data.shapeHeight) {
        if (topTileList_.empty()) FillTileList();
        // A recorded type wins over the pool. A completed definition without a record gets a
        // regular block, so a rebuilt shape does not change.
        if (std::optional<TileContent::TileType> special = data.GetSpecialTile(coord.Cell())) {
            type = *special;
        } else if (!data.isCompleted) {
            int j = GameRandom::Range(0, static_cast<int>(topTileList_.size()));
            type = topTileList_[static_cast<std::size_t>(j)];
            topTileList_.erase(topTileList_.begin() + j);
            auto found = tilePrefabs_.find(type);
            // Only special types that have a template are recorded; a type without one falls back
            // to regular below, though its pool entry is spent.
            if (found != tilePrefabs_.end() && found->second.isSpecial)
                data.AddSpecialTile(coord.Cell(), type);
        }
    }
    std::string path = TilePrefabPath(type);
    if (path.empty()) {
        engine::Log::Error("No block template for type " + std::to_string(static_cast<int>(type)) +
                           "; a regular block stands in");
        path = TilePrefabPath(TileContent::TileType::Regular);
    }
    return path;
}

Shape* ShapeFactory::CreateShape(const ShapeDataPtr& data) {
    // Checked before the object is created, so a failure leaves no empty object in the scene.
    Board* targetBoard = board.Get();
    if (!targetBoard) {
        engine::Log::Error("ShapeFactory needs a board to build shapes");
        return nullptr;
    }
    engine::GameObject* object = engine::GameObject::Create(data->name);
    Shape* shape = object->AddComponent<Shape>();

    const std::vector<LayeredCoord>& coords = data->Coordinates();
    std::vector<std::string> templates;
    templates.reserve(coords.size());
    // Init pairs paths with coordinates by position, so there must be one per block in this order.
    // The choice also has to come before Init, which marks the definition completed and so ends
    // the drawing of types.
    for (LayeredCoord coord : coords)
        templates.push_back(ChooseTemplate(*data, coord));

    shape->Init(data, templates, targetBoard);

    auto* collider = object->AddComponent<engine::BoxCollider2D>();
    collider->size = engine::Vec2(targetBoard->TileSize * PickingColliderTiles,
                                  targetBoard->TileSize * PickingColliderTiles);
    return shape;
}

// An empty result means that no template was filed under the type; ChooseTemplate relies on this
// to switch to the regular block.
std::string ShapeFactory::TilePrefabPath(TileContent::TileType type) const {
    auto found = tilePrefabs_.find(type);
    return found == tilePrefabs_.end() ? std::string() : found->second.path;
}

} // namespace tessara
