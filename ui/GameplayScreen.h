#pragma once
// The gameplay scene's screen-space layout on the 1080 x 1920 reference canvas (scaled to any window):
// the top bar with the pause button, the score, the high score, the stage, the cleared tiles and the
// energy with its buy button; the stage-up banner; the floating "+points" template; the popup host and
// the hidden developer panel. The board, the shape tray and the booster bar are world objects, and the
// board rotator's areas and hints are added by the scene once the rotator exists.

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace tessara {

struct GameplayScreen {
    engine::GameObject* canvas = nullptr;
    // Everything the player sees of the HUD; hidden while a full-screen popup is open.
    engine::GameObject* uiGroup = nullptr;
    // The top bar (inside uiGroup); hidden while the end-of-game confirmation is open.
    engine::GameObject* topUI = nullptr;
    // The score and the best (inside uiGroup, beside topUI): they stay in view during the confirmation.
    engine::GameObject* scoreGroup = nullptr;
    // Parent of the popups (outside uiGroup, so popups stay visible while it is hidden).
    engine::GameObject* hud = nullptr;
    engine::GameObject* debugUI = nullptr;
    engine::Button* pauseButton = nullptr;
    engine::Button* buyButton = nullptr;
    engine::Text* scoreText = nullptr;
    engine::Text* highscoreText = nullptr;
    engine::Text* tilesClearedText = nullptr;
    engine::Text* stageText = nullptr;
    engine::Text* energyText = nullptr;
    engine::Text* gratificationText = nullptr;
    engine::Image* stageUpBackdrop = nullptr;
    engine::Text* stageUpText = nullptr;
};

// Builds everything on the scene's root canvas.
GameplayScreen BuildGameplayScreen(engine::GameObject* canvas);

struct GameplayLayout;
// Moves the stage banner and the "+points" text to their spots for the window's shape.
void PlaceGameplayScreen(GameplayScreen& screen, const GameplayLayout& layout);

} // namespace tessara
