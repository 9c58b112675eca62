#include "core/TileTemplates.h"

#include "core/BoardTile.h"
#include "core/BombTile.h"
#include "core/TileContent.h"
#include "engine/BlockRenderer.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/PlateRenderer.h"
#include "engine/Resources.h"
#include "engine/SpriteRenderer.h"

namespace tessara {

namespace {

// Collision layer of the board cells; the tray's and the boosters' rays look for it.
constexpr int CellLayer = 8;
// A block is one cell wide and TileHeight (0.3 of a cell) high; its body is a flattened cube.
constexpr float BlockHeight = 0.3f;
// Thickness of a cell plate in cell units.
constexpr float PlateThickness = 0.1f;

engine::GameObject* BuildCell(engine::Transform* parent) {
    engine::GameObject* cell = engine::GameObject::Create("Cell", parent);
    cell->layer = CellLayer;
    auto* tile = cell->AddComponent<BoardTile>();

    engine::GameObject* plate = engine::GameObject::Create("Plate", &cell->transform());
    plate->transform().SetLocalScale({0.96f, 0.96f, PlateThickness});
    plate->AddComponent<engine::PlateRenderer>();
    tile->background = plate;

    cell->AddComponent<engine::BoxCollider2D>();
    return cell;
}

engine::GameObject* BuildRegular(engine::Transform* parent) {
    engine::GameObject* block = engine::GameObject::Create("Tile", parent);
    engine::GameObject* body = engine::GameObject::Create("Body", &block->transform());
    auto* renderer = body->AddComponent<engine::BlockRenderer>();
    renderer->size = {0.94f, 0.94f, BlockHeight};
    block->AddComponent<TileContent>()->BindRenderer(renderer);
    return block;
}

engine::GameObject* BuildBomb(engine::Transform* parent) {
    engine::GameObject* block = engine::GameObject::Create("Bomb", parent);
    engine::GameObject* body = engine::GameObject::Create("Body", &block->transform());
    auto* renderer = body->AddComponent<engine::BlockRenderer>();
    renderer->size = {0.8f, 0.8f, BlockHeight};
    renderer->color = {0.16f, 0.16f, 0.2f, 1};
    auto* bomb = block->AddComponent<BombTile>();
    bomb->BindRenderer(renderer);
    bomb->SetBlastPictures(nullptr, nullptr);
    return block;
}

} // namespace

void RegisterTileTemplates(engine::Resources& resources) {
    resources.RegisterTemplate(TilePaths::Cell, BuildCell);
    resources.RegisterTemplate(TilePaths::Regular, BuildRegular);
    resources.RegisterTemplate(TilePaths::Bomb, BuildBomb);
}

} // namespace tessara
