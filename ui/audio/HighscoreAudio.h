#pragma once
// Sits on the game-over screen: plays the new-high-score fanfare when its celebration asks for it.

#include "ui/audio/SingleClipAudio.h"

namespace tessara {

class HighscoreAudio : public SingleClipAudio {
protected:
    bool Subscribe() override;
};

} // namespace tessara
