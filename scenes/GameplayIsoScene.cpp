#include "scenes/GameplayIsoScene.h"

#include "scenes/GameplayCoach.h"
#include "scenes/GameplayTutorial.h"
#include "scenes/SceneAudio.h"
#include "scenes/SceneLook.h"

#include "core/BackgroundGradientController.h"
#include "core/Board.h"
#include "core/BoardRotator.h"
#include "core/BoosterModels.h"
#include "core/BoosterTray.h"
#include "core/LayerPatterns.h"
#include "core/ScoreManager.h"
#include "core/ShapeFactory.h"
#include "core/ShapeTray.h"
#include "core/StageData.h"
#include "core/StageManager.h"
#include "core/TileTemplates.h"
#include "core/model/DragHeight.h"
#include "monetisation/CoffeeBreak.h"
#include "online/ConnectionIndicator.h"
#include "persistence/AccessibilitySettings.h"
#include "persistence/GameStateSaver.h"
#include "ui/BlackArea.h"
#include "ui/CoffeeBreakPopup.h"
#include "ui/GameManager.h"
#include "ui/GameplayLayout.h"
#include "ui/GameplayScreen.h"
#include "ui/KeyboardNavigation.h"
#include "ui/KeyboardPlay.h"
#include "ui/LeftHandedLayout.h"
#include "ui/PopupRegistry.h"
#include "ui/PopupTemplates.h"
#include "ui/ResetBoosterCooldownPopup.h"
#include "ui/RotationHints.h"
#include "ui/StyleNotificationBar.h"
#include "ui/UndoReminderPopup.h"
#include "ui/audio/AudioAttacher.h"
#include "ui/tutorial/TutorialManager.h"

#include "engine/Engine.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

namespace tessara {

namespace {

// The camera looks along +z from z = -50. The tray sits just behind the depth a dragged shape follows,
// so that dragging moves a shape across the screen rather than towards the viewer.
float TrayDepth(const engine::Camera* camera) {
    const float cameraZ = camera ? camera->transform().position().z : -50.0f;
    return cameraZ + ShapeTray::DragDepth - 1;
}

// Half the width and height on screen of a tilted square board of `side` world units.
engine::Vec2 BoardHalfExtents(float side) {
    const engine::Quat tilt = engine::Quat::Euler(BoardTiltEuler);
    engine::Vec2 half{};
    for (float x : {-side / 2, side / 2})
        for (float y : {-side / 2, side / 2}) {
            const engine::Vec3 corner = tilt * engine::Vec3(x, y, 0);
            half.x = std::max(half.x, std::fabs(corner.x));
            half.y = std::max(half.y, std::fabs(corner.y));
        }
    return half;
}

GameplayLayout LayOut(const GameplayConfig& config, float tileSize) {
    GameplayLayoutInput in;
    in.screen = engine::Canvas::ScreenSize();
    in.canvas = in.screen / engine::Canvas::ScaleFor(in.screen, {1080, 1920}, 0.5f);
    in.boardHalfExtents = BoardHalfExtents(static_cast<float>(config.boardSize) * tileSize);
    in.boardPosition = {config.boardPosition.x, config.boardPosition.y};
    in.trayPosition = config.trayPosition;
    in.boosterTrayPosition = config.boosterTrayPosition;
    in.authoredHalfHeight = ViewHalfHeight;
    in.leftHanded = AccessibilitySettings::LeftHanded();
    return GameplayLayout::Compute(in);
}

// The player's choices of how to hold the game: the height a dragged shape or booster floats above
// the finger, tap-to-place and keyboard play. Applied now and again whenever they change, also from
// the settings opened during this game.
void FollowHoldingSettings(ShapeTray& tray, BoosterTray& boosters, KeyboardPlay& keys) {
    const engine::Ref<ShapeTray> trayRef(&tray);
    const engine::Ref<BoosterTray> boostersRef(&boosters);
    const engine::Ref<KeyboardPlay> keysRef(&keys);
    auto apply = [trayRef, boostersRef, keysRef, shapeHeight = tray.shapeDraggingUpOffset,
                  boosterHeight = boosters.boosterDraggingUpOffset] {
        const float factor = DragHeightFactor(AccessibilitySettings::DragHeight());
        const bool taps = AccessibilitySettings::TapToPlace();
        const bool keyboard = AccessibilitySettings::KeyboardPlay();
        ShapeTray* t = trayRef.Get();
        if (t) {
            t->shapeDraggingUpOffset = shapeHeight * factor;
            // A choice made the way just switched off is put back.
            if ((t->tapToPlace && !taps) || (keysRef && keysRef->enabled() && !keyboard)) t->DeselectShape();
            t->tapToPlace = taps;
        }
        if (BoosterTray* b = boostersRef.Get()) b->boosterDraggingUpOffset = boosterHeight * factor;
        if (KeyboardPlay* k = keysRef.Get()) k->SetEnabled(keyboard);
    };
    apply();
    AccessibilitySettings::Changed().Add(keys, apply);
}

} // namespace

void BuildGameplayIsoScene() {
    engine::Resources& resources = engine::Engine::Instance().resources();
    const GameplayConfig config = GameplayConfig::Load(resources);
    engine::Camera* camera = CreateMainCamera();
    engine::GameObject* background = CreateBackground();
    // Before anything is built from a template, so that every bomb, booster and popup gets its sound.
    AudioAttacher* audio = AddSceneAudio();
    RegisterTileTemplates(resources);
    RegisterBoosterTemplates(resources);
    RegisterPopups(resources);
    GameplayScreen screen = BuildGameplayScreen(CreateCanvas());
    resources.Instantiate(ConnectionIndicator::Path, &screen.hud->transform());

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
    boardObject->AddComponent<LayerPatterns>();
    background->GetComponent<BackgroundGradientController>()->board = board;

    // Portrait, square or landscape: where the board, the trays, the camera and the HUD spots go.
    const GameplayLayout layout = LayOut(config, board->TileSize);
    boardObject->transform().SetPosition(
        {layout.boardPosition.x, layout.boardPosition.y, config.boardPosition.z});
    camera->orthographicSize = layout.orthographicSize;
    camera->transform().SetPosition(
        {layout.cameraCentre.x, layout.cameraCentre.y, camera->transform().position().z});
    PlaceGameplayScreen(screen, layout);
    RegisterConfirmationEnd(resources, layout.confirmation);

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
    // The banner is shown beside the board; it comes and goes quickly so it never lingers in play.
    stageManager->stageUpFadeDuration = 0.25f;

    auto* trayObject = engine::GameObject::Create("ShapeTray", &game->transform());
    trayObject->transform().SetPosition({layout.trayPosition.x, layout.trayPosition.y, TrayDepth(camera)});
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
    boosterObject->transform().SetPosition({layout.boosterTrayPosition.x, layout.boosterTrayPosition.y, 0});
    auto* boosters = boosterObject->AddComponent<BoosterTray>();
    boosters->trayLength = config.boosterTrayLength;
    // Mirrored before the trays fill, so their first shapes and boosters already sit mirrored.
    auto* leftHanded = game->AddComponent<LeftHandedLayout>();
    leftHanded->shapeTray = tray;
    leftHanded->boosterTray = boosters;
    leftHanded->Apply();

    auto* rotator = engine::GameObject::Create("BoardRotator")->AddComponent<BoardRotator>();
    rotator->board = board;
    rotator->shapeTray = tray;
    rotator->minSwipe = config.minSwipe;
    rotator->tapTimeLimit = config.tapTimeLimit;
    RotationHintsLayout hintsLayout;
    hintsLayout.swipeRect = layout.swipe;
    hintsLayout.tapLeftRect = layout.tapLeft;
    hintsLayout.tapRightRect = layout.tapRight;
    RotationHints::Build(screen.uiGroup->transform(), *rotator, hintsLayout);

    TutorialParts tutorialParts;
    tutorialParts.board = board;
    tutorialParts.shapeTray = tray;
    tutorialParts.boosterTray = boosters;
    tutorialParts.scoreManager = scoreManager;
    tutorialParts.world = &game->transform();
    tutorialParts.showTutorial = config.showTutorial;
    tutorialParts.endScreenSpot = layout.confirmation;
    TutorialManager* tutorial = BuildTutorial(resources, tutorialParts, screen);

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
    ConnectTutorial(*tutorial, *driver);
    driverObject->SetActive(true);
    BuildCoach({session, board, tray, boosters, saver, driver, screen.hud});
    // Under the game, so the keys rest while a full-screen popup hides it.
    auto* keyboardPlay =
        engine::GameObject::Create("KeyboardPlay", &game->transform())->AddComponent<KeyboardPlay>();
    keyboardPlay->shapeTray = tray;
    keyboardPlay->board = board;
    keyboardPlay->boosters = boosters;
    FollowHoldingSettings(*tray, *boosters, *keyboardPlay);
    if (screen.canvas) {
        StyleNotificationBar::Build(screen.canvas->transform());
        BlackArea::CreateAll(screen.canvas->transform());
        auto* navigation = screen.canvas->AddComponent<KeyboardNavigation>();
        navigation->arrowKeys = false;
        keyboardPlay->navigation = navigation;
    }
    // Every three minutes of play, an interstitial announced by its notice.
    driverObject->AddComponent<CoffeeBreak>()->popup = BuildCoffeeBreakPopup(screen.hud->transform());
    AddGameplayAudio(*audio, *board, *stageManager, *driver);
    audio->Attach(*screen.canvas);
}

} // namespace tessara
