#pragma once
// Plays its clip when the game is over.

#include "ui/audio/SingleClipAudio.h"

#include "engine/scene/Object.h"

namespace tessara {

class GameManager;

class GameOverAudio : public SingleClipAudio {
public:
    engine::Ref<GameManager> gameManager;

protected:
    bool Subscribe() override;
};

} // namespace tessara
