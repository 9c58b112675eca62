#include "ui/SceneController.h"

#include "infra/SceneNames.h"

#include "engine/Engine.h"
#include "engine/scene/SceneManager.h"

namespace tessara {

void SceneController::Play(engine::Transform*) {
    GoToGameplay();
}

void SceneController::GoToGameplay() {
    engine::Engine::Instance().scenes().LoadScene(GameplaySceneName);
}

void SceneController::GoToMenu() {
    engine::Engine::Instance().scenes().LoadScene(MainMenuSceneName);
}

} // namespace tessara
