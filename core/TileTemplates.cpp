#include "core/TileTemplates.h"

#include "core/BlastPictures.h"
#include "core/BoardTile.h"
#include "core/BombTile.h"
#include "core/CollisionLayers.h"
#include "core/TileContent.h"
#include "engine/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/BlockRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PlateRenderer.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"

#include <memory>

namespace tessara {

namespace {

// A block is one cell wide and TileHeight (0.3 of a cell) high; its body is a flattened cube.
constexpr float BlockHeight = 0.3f;
// Thickness of a cell plate in cell units.
constexpr float PlateThickness = 0.1f;

engine::GameObject* BuildCell(engine::Transform* parent) {
    engine::GameObject* cell = engine::GameObject::Create("Cell", parent);
    cell->layer = BoardCellLayer;
    auto* tile = cell->AddComponent<BoardTile>();

    engine::GameObject* plate = engine::GameObject::Create("Plate", &cell->transform());
    plate->transform().SetLocalScale({0.96f, 0.96f, PlateThickness});
    // The backing reaches a hair past the gap to the next plate (1 / 0.96 of the plate), so the grid
    // lines stay dark at any window size.
    plate->AddComponent<engine::PlateRenderer>()->backing = 1.047f;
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

// A flat box of the bomb's body model, in cell units; the part colour is multiplied by the material.
engine::MeshBox BodyPart(engine::Vec3 size, float z = 0) {
    return engine::MeshBox{{0, 0, z}, size, engine::Color::White()};
}

engine::GameObject* BuildBlastPicture(const char* name, engine::Transform& bomb,
                                      std::shared_ptr<engine::Texture> picture) {
    engine::GameObject* object = engine::GameObject::Create(name, &bomb);
    // Just in front of the bomb, so the blast covers the blocks around it.
    object->transform().SetLocalPosition({0, 0, -BlockHeight});
    auto* sprite = object->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = std::move(picture);
    sprite->sortingOrder = 10;
    return object;
}

// A bomb reads unlike a regular block: a dark, rounded body (an octagon of crossing slabs with a raised
// dome) with a bright fuse on top. The body's material colour is what flashes and fades in the blast.
engine::GameObject* BuildBomb(engine::Transform* parent, BlastPictures& pictures) {
    engine::GameObject* block = engine::GameObject::Create("Bomb", parent);
    engine::GameObject* body = engine::GameObject::Create("Body", &block->transform());
    auto* renderer = body->AddComponent<engine::MeshRenderer>();
    renderer->boxes = {BodyPart({0.86f, 0.5f, BlockHeight}), BodyPart({0.5f, 0.86f, BlockHeight}),
                       BodyPart({0.74f, 0.74f, BlockHeight}),
                       BodyPart({0.5f, 0.5f, 0.08f}, -BlockHeight / 2 - 0.04f)};
    renderer->color = {0.17f, 0.17f, 0.22f, 1};

    engine::GameObject* fuse = engine::GameObject::Create("Fuse", &block->transform());
    fuse->transform().SetLocalPosition({0.16f, 0.16f, -BlockHeight / 2 - 0.1f});
    auto* fuseRenderer = fuse->AddComponent<engine::BlockRenderer>();
    fuseRenderer->size = {0.12f, 0.12f, 0.12f};
    fuseRenderer->color = {1, 0.78f, 0.2f, 1};
    fuseRenderer->sortingOrder = 1;

    auto* bomb = block->AddComponent<BombTile>();
    bomb->BindRenderer(renderer);
    engine::RenderBackend* backend = engine::Engine::Instance().renderer().backend();
    bomb->SetBlastPictures(BuildBlastPicture("Blast1", block->transform(), pictures.Burst(backend)),
                           BuildBlastPicture("Blast2", block->transform(), pictures.Ring(backend)));
    return block;
}

} // namespace

void RegisterTileTemplates(engine::Resources& resources) {
    resources.RegisterTemplate(TilePaths::Cell, BuildCell);
    resources.RegisterTemplate(TilePaths::Regular, BuildRegular);
    // The blast pictures are drawn once and shared by every bomb of this template.
    auto pictures = std::make_shared<BlastPictures>();
    resources.RegisterTemplate(
        TilePaths::Bomb, [pictures](engine::Transform* parent) { return BuildBomb(parent, *pictures); });
}

} // namespace tessara
