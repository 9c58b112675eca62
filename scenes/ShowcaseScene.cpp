#include "scenes/ShowcaseScene.h"

#include "scenes/SceneLook.h"
#include "ui/LineV.h"
#include "ui/PresentationComponents.h"

#include "core/Board.h"
#include "core/BoardTile.h"
#include "core/LayerPatterns.h"
#include "core/Shape.h"
#include "core/ShapeDataObject.h"
#include "core/ShapeFactory.h"
#include "core/TileContent.h"
#include "core/TileTemplates.h"
#include "core/data/BoolGrid.h"

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"

#include <utility>
#include <vector>

namespace tessara {

namespace {

void StackBlocks(Board& board, int x, int y, int height, bool bombOnTop) {
    auto& resources = engine::Engine::Instance().resources();
    for (int layer = 0; layer < height; ++layer) {
        bool bomb = bombOnTop && layer == height - 1;
        engine::GameObject* object = resources.Instantiate(bomb ? TilePaths::Bomb : TilePaths::Regular);
        if (!object) return;
        auto* block = object->GetComponent<TileContent>();
        if (!bomb) block->TweenColor(board.GetColorByLayer(layer), 0);
        board.AddTileContentAt(x, y, block);
    }
}

Board* BuildBoard() {
    auto* object = engine::GameObject::Create("Board");
    object->transform().SetPosition({0, 7.5f, 0});
    object->transform().SetLocalEulerAngles(BoardTiltEuler);
    auto* board = object->AddComponent<Board>();
    board->Size = 8;
    BoolGrid shape(ValueGrid<bool>(8, 8, true));
    // Three holes: two corners and one inside cell.
    shape.Set(0, 0, false);
    shape.Set(7, 7, false);
    shape.Set(4, 3, false);
    board->boardShape = std::move(shape);
    board->Init();

    // Stacks of every height from one to six, so the layer colours are all on show.
    const struct {
        int x, y, height;
        bool bomb;
    } stacks[] = {{1, 1, 1, false}, {2, 1, 2, false}, {3, 1, 3, false}, {5, 2, 4, false}, {6, 5, 5, false},
                  {2, 5, 6, false}, {3, 5, 2, true},  {4, 6, 1, false}, {5, 6, 3, false}, {1, 6, 2, false}};
    for (auto& s : stacks)
        StackBlocks(*board, s.x, s.y, s.height, s.bomb);
    // The drop preview's looks: two cells where a shape fits, two where it does not, and a stack whose
    // two bottom layers a drop would clear.
    board->GetTileAt(6, 0)->Highlight();
    board->GetTileAt(7, 0)->Highlight();
    board->GetTileAt(0, 4)->NegativeHighlight();
    board->GetTileAt(0, 5)->NegativeHighlight();
    board->GetTileAt(5, 6)->ShowPreviewLine(2);
    return board;
}

// One generated shape of every base definition, in rows beneath the board: each definition is raised
// by a different amount (0 to 3) and its top blocks are drawn from a pool that holds bombs.
void ShowGeneratedShapes(Board& board) {
    auto* factoryObject = engine::GameObject::Create("ShapeFactory");
    auto* factory = factoryObject->AddComponent<ShapeFactory>();
    factory->board = &board;
    StageData::StageConfig stage;
    stage.topTileTypesChance = {{TileContent::TileType::Regular, 4}, {TileContent::TileType::Bomb, 1}};
    factory->SetDifficultyConfig(stage);

    std::vector<ShapeDataPtr> definitions;
    auto assets = engine::Engine::Instance().resources().LoadAll<ShapeDataObject>(ShapeDataObject::Folder);
    for (std::size_t i = 0; i < assets.size(); ++i) {
        const ShapeData& base = *assets[i]->Data();
        const int raise = static_cast<int>(i % 4);
        definitions.push_back(raise > 0 ? ShapeFactory::IncreaseShapeHeight(base, raise) : base.Clone());
    }
    factory->OverrideShapeData(definitions);

    auto* display = engine::GameObject::Create("GeneratedShapes");
    const int perRow = 6;
    const float spacingX = 3.5f, spacingY = 3.4f;
    for (std::size_t i = 0; i < definitions.size(); ++i) {
        Shape* shape = factory->GetShape();
        if (!shape) break;
        const int row = static_cast<int>(i) / perRow, column = static_cast<int>(i) % perRow;
        float x = (static_cast<float>(column) - (perRow - 1) * 0.5f) * spacingX;
        float y = -3.0f - static_cast<float>(row) * spacingY;
        auto& t = shape->transform();
        t.SetParent(&display->transform(), false);
        t.SetLocalPosition({x, y, 0});
        t.SetLocalEulerAngles(BoardTiltEuler);
        t.SetLocalScale(engine::Vec3::One() * 0.34f);
    }
}

} // namespace

void BuildShowcaseScene() {
    engine::Camera* camera = CreateMainCamera();
    // Developer aids: with --dev the mouse looks around; the L key adds line polygons around the board.
    if (engine::Engine::Instance().config().developerMode)
        camera->gameObject().AddComponent<CameraMovement>();
    CreateBackground();
    RegisterTileTemplates(engine::Engine::Instance().resources());
    Board* board = BuildBoard();
    board->gameObject().AddComponent<LineV>();
    board->gameObject().AddComponent<LayerPatterns>();
    ShowGeneratedShapes(*board);
    auto* canvas = CreateCanvas();
    CreateLabel(canvas->transform(), "Title", "TESSARA", 96, {0.5f, 1}, {0, -110}, engine::Color::White());
}

} // namespace tessara
