#pragma once
// Answers the style unlock conditions' questions about the running game from the gameplay scene's
// session driver and board.

namespace tessara {

// Installs the queries (again: the same answers); done once with the scenes.
void InstallStyleUnlockQueries();

} // namespace tessara
