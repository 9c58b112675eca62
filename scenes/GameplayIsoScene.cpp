#include "scenes/GameplayIsoScene.h"

#include "scenes/SceneLook.h"

#include "core/Board.h"
#include "core/BoardRotator.h"
#include "core/BoosterModels.h"
#include "core/BoosterTray.h"
#include "core/GameManager.h"
#include "core/ScoreManager.h"
#include "core/ShapeFactory.h"
#include "core/ShapeTray.h"
#include "core/StageData.h"
#include "core/StageManager.h"
#include "core/TileTemplates.h"
#include "persistence/GameStateSaver.h"
#include "progression/TutorialManager.h"
#include "ui/BlackArea.h"
#include "ui/GameplayScreen.h"
#include "ui/KeyboardNavigation.h"
#include "ui/PopupTemplates.h"
#include "ui/ResetBoosterCooldownPopup.h"
#include "ui/RotationHints.h"
#include "ui/UndoReminderPopup.h"

#include "engine/Engine.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <exception>
#include <string>

namespace tessara {

namespace {

template <class T>
void Read(const nlohmann::ordered_json& json, const char* key, T& value) {
    if (!json.contains(key)) return;
    try {
        value = json.at(key).get<T>();
    } catch (const std::exception&) {
        engine::Log::Warning(std::string("config/gameplay.json: \"") + key +
                             "\" has the wrong type; the default is used");
    }
}

template <class V, int N>
void ReadVector(const nlohmann::ordered_json& json, const char* key, V& value) {
    if (!json.contains(key)) return;
    const auto& array = json.at(key);
    if (!array.is_array() || array.size() != N) {
        engine::Log::Warning(std::string("config/gameplay.json: \"") + key + "\" must be an array of " +
                             std::to_string(N) + " numbers; the default is used");
        return;
    }
    float components[N];
    for (int i = 0; i < N; ++i) {
        if (!array[static_cast<std::size_t>(i)].is_number()) {
            engine::Log::Warning(std::string("config/gameplay.json: \"") + key +
                                 "\" must hold numbers; the default is used");
            return;
        }
        components[i] = array[static_cast<std::size_t>(i)].get<float>();
    }
    if constexpr (N == 2)
        value = {components[0], components[1]};
    else
        value = {components[0], components[1], components[2]};
}

// The camera looks along +z from z = -50. The tray sits just behind the depth a dragged shape follows,
// so that dragging moves a shape across the screen rather than towards the viewer.
float TrayDepth(const engine::Camera* camera) {
    const float cameraZ = camera ? camera->transform().position().z : -50.0f;
    return cameraZ + ShapeTray::DragDepth - 1;
}

} // namespace

GameplayConfig GameplayConfig::Load(const engine::Resources& resources) {
    GameplayConfig config;
    std::optional<nlohmann::ordered_json> json = resources.LoadConfigJson("gameplay");
    if (!json || !json->is_object()) {
        engine::Log::Warning("config/gameplay.json is missing or unusable; the gameplay defaults apply");
        return config;
    }
    Read(*json, "boardSize", config.boardSize);
    ReadVector<engine::Vec3, 3>(*json, "boardPosition", config.boardPosition);
    Read(*json, "traySlots", config.traySlots);
    ReadVector<engine::Vec2, 2>(*json, "trayPosition", config.trayPosition);
    Read(*json, "trayLength", config.trayLength);
    Read(*json, "shapeScale", config.shapeScale);
    Read(*json, "shapeDraggingUpOffset", config.shapeDraggingUpOffset);
    Read(*json, "shapeDragSpeed", config.shapeDragSpeed);
    ReadVector<engine::Vec2, 2>(*json, "boosterTrayPosition", config.boosterTrayPosition);
    Read(*json, "boosterTrayLength", config.boosterTrayLength);
    Read(*json, "gameOverDelay", config.gameOverDelay);
    Read(*json, "minSwipe", config.minSwipe);
    Read(*json, "tapTimeLimit", config.tapTimeLimit);
    Read(*json, "showTutorial", config.showTutorial);
    if (config.boardSize < 1) {
        engine::Log::Warning("config/gameplay.json: \"boardSize\" must be at least 1; 8 is used");
        config.boardSize = 8;
    }
    if (config.traySlots < 1) {
        engine::Log::Warning("config/gameplay.json: \"traySlots\" must be at least 1; 3 is used");
        config.traySlots = 3;
    }
    return config;
}

void BuildGameplayIsoScene() {
    engine::Resources& resources = engine::Engine::Instance().resources();
    const GameplayConfig config = GameplayConfig::Load(resources);
    engine::Camera* camera = CreateMainCamera();
    CreateBackground();
    RegisterTileTemplates(resources);
    RegisterBoosterTemplates(resources);
    RegisterPopupTemplates(resources);
    RegisterResetBoosterCooldownPopupTemplate(resources);
    UndoReminderPopup::RegisterTemplate(resources);
    GameplayScreen screen = BuildGameplayScreen();

    // The saved-state keeper sits above the game so that it keeps running (and saving on pause) while
    // the game is hidden behind a popup; the undo booster finds it among its parents.
    engine::GameObject* session = engine::GameObject::Create("Session");
    auto* saver = session->AddComponent<GameStateSaver>();
    // The board and the trays: hidden together while a full-screen popup is open.
    engine::GameObject* game = engine::GameObject::Create("Game", &session->transform());

    auto* boardObject = engine::GameObject::Create("Board", &game->transform());
    boardObject->transform().SetPosition(config.boardPosition);
    boardObject->transform().SetLocalEulerAngles(BoardTiltEuler);
    auto* board = boardObject->AddComponent<Board>();
    board->Size = config.boardSize;

    auto* factory = engine::GameObject::Create("ShapeFactory")->AddComponent<ShapeFactory>();
    factory->board = board;

    auto* scoreManager = engine::GameObject::Create("ScoreManager")->AddComponent<ScoreManager>();
    scoreManager->board = board;
    scoreManager->scoreText = screen.scoreText;
    scoreManager->highscoreText = screen.highscoreText;
    scoreManager->tilesClearedText = screen.tilesClearedText;
    scoreManager->scoreGratificationText = screen.gratificationText;

    auto* stageManager = engine::GameObject::Create("StageManager")->AddComponent<StageManager>();
    stageManager->shapeFactory = factory;
    stageManager->scoreManager = scoreManager;
    stageManager->stageData = StageData::Load(resources);
    stageManager->stageUpGraphic = screen.stageUpBackdrop;
    stageManager->stageUpText = screen.stageUpText;
    stageManager->currentStageText = screen.stageText;

    auto* trayObject = engine::GameObject::Create("ShapeTray", &game->transform());
    trayObject->transform().SetPosition({config.trayPosition.x, config.trayPosition.y, TrayDepth(camera)});
    auto* tray = trayObject->AddComponent<ShapeTray>();
    tray->board = board;
    tray->factory = factory;
    tray->numberOfShapes = config.traySlots;
    tray->trayLength = config.trayLength;
    tray->shapeScale = config.shapeScale;
    tray->shapeDraggingUpOffset = config.shapeDraggingUpOffset;
    tray->shapeDragSpeed = config.shapeDragSpeed;
    tray->developerKeys = engine::Engine::Instance().config().developerMode;

    auto* boosterObject = engine::GameObject::Create("BoosterTray", &game->transform());
    boosterObject->transform().SetPosition({config.boosterTrayPosition.x, config.boosterTrayPosition.y, 0});
    auto* boosters = boosterObject->AddComponent<BoosterTray>();
    boosters->trayLength = config.boosterTrayLength;

    auto* rotator = engine::GameObject::Create("BoardRotator")->AddComponent<BoardRotator>();
    rotator->board = board;
    rotator->shapeTray = tray;
    rotator->minSwipe = config.minSwipe;
    rotator->tapTimeLimit = config.tapTimeLimit;
    RotationHintsLayout hintsLayout;
    // The swipe band starts below the top bar.
    hintsLayout.swipeTop = 0.87f;
    RotationHints::Build(screen.uiGroup->transform(), *rotator, hintsLayout);

    auto* tutorial = engine::GameObject::Create("TutorialManager")->AddComponent<TutorialManager>();
    tutorial->showTutorial = config.showTutorial;

    // The driver's references are set before its object wakes: its start-up runs on activation.
    auto* driverObject = engine::GameObject::Create("GameManager");
    driverObject->SetActive(false);
    auto* driver = driverObject->AddComponent<GameManager>();
    driver->board = board;
    driver->shapeTray = tray;
    driver->stageManager = stageManager;
    driver->scoreManager = scoreManager;
    driver->tutorialManager = tutorial;
    driver->boosterTray = boosters;
    driver->gameStateSaver = saver;
    driver->debugUI = screen.debugUI;
    driver->uiGroup = screen.uiGroup;
    driver->game = game;
    driver->topUI = screen.topUI;
    driver->hud = screen.hud;
    driver->pauseButton = screen.pauseButton;
    driver->buyButton = screen.buyButton;
    driver->hardCurrencyAmountText = screen.energyText;
    driver->gameOverDelay = config.gameOverDelay;
    driverObject->SetActive(true);
    if (screen.canvas) {
        BlackArea::CreateAll(screen.canvas->transform());
        screen.canvas->AddComponent<KeyboardNavigation>()->arrowKeys = false;
    }
}

} // namespace tessara
