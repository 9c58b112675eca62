#pragma once
// Sits on the game-over screen: plays the new-high-score fanfare when its celebration asks for it.

#include "engine/scene/Connection.h"
#include "ui/audio/SingleClipAudio.h"

namespace tessara {

class HighscoreAudio : public SingleClipAudio {
protected:
    bool Subscribe() override;
    void Unsubscribe() override;

private:
    engine::Connection subscription_;
};

} // namespace tessara
