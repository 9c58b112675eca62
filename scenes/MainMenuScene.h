#pragma once
// Builds the "MainMenu" scene. Until the full main menu exists it is a title and one play button that
// enters a game.

namespace tessara {

void BuildMainMenuScene();

} // namespace tessara
