#pragma once
// Plays one of its clips, chosen at random, whenever a shape lands on the board.

#include "ui/audio/BaseAudio.h"

#include "engine/scene/Object.h"

#include <random>
#include <vector>

namespace tessara {

class Board;

class ShapePlaceAudio : public BaseAudio {
public:
    engine::Ref<Board> board;
    std::vector<std::shared_ptr<engine::AudioClip>> clips;

protected:
    void Start() override;

private:
    engine::AudioSource* source_ = nullptr; // on this object
    std::minstd_rand random_{20240611};
};

} // namespace tessara
