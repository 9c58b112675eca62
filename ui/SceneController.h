#pragma once
// Switches between the main menu and the gameplay scene. Entering a game may later show one popup on
// the way (the rate-us or an incentive offer); for now it loads the gameplay scene directly.
// A plain object: the main menu and the session driver each make their own.

namespace engine {
class Transform;
}

namespace tessara {

class SceneController {
public:
    // Enters a game; a popup shown on the way would be placed under `canvasTransform`.
    void Play(engine::Transform* canvasTransform);
    // Loads "GameplayIso" / "MainMenu" at the end of the frame.
    void GoToGameplay();
    void GoToMenu();
};

} // namespace tessara
