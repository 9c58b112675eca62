#pragma once
// Builds the "MainMenu" scene: the menu with its buttons and groups, the top bar with the energy and
// the high score, the canvas manager that shows the menu's popups, and the daily gift's window.

namespace tessara {

void BuildMainMenuScene();

} // namespace tessara
