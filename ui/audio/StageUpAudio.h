#pragma once
// Plays its clip when the game reaches the next stage.

#include "ui/audio/SingleClipAudio.h"

#include "engine/scene/Object.h"

namespace tessara {

class StageManager;

class StageUpAudio : public SingleClipAudio {
public:
    engine::Ref<StageManager> stageManager;

protected:
    bool Subscribe() override;
};

} // namespace tessara
