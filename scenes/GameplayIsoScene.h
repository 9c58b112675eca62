#pragma once
// Builds the gameplay scene: camera, background, board, shapes and the on-screen texts.

namespace tessara {

void BuildGameplayIsoScene();

} // namespace tessara
