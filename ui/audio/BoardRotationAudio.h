#pragma once
// Plays its clip whenever the board turns, either way.

#include "ui/audio/SingleClipAudio.h"

#include "engine/scene/Object.h"

namespace tessara {

class Board;

class BoardRotationAudio : public SingleClipAudio {
public:
    engine::Ref<Board> board;

protected:
    bool Subscribe() override;
};

} // namespace tessara
