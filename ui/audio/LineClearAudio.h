#pragma once
// Plays one line-clear clip a frame, chosen by how many lines' worth of blocks the frame cleared:
// clip k (from 1) for k lines, the last clip for that many or more, the first for less than a line.

#include "ui/audio/BaseAudio.h"

#include "engine/scene/Object.h"

#include <vector>

namespace tessara {

class Board;

class LineClearAudio : public BaseAudio {
public:
    engine::Ref<Board> board;
    std::vector<std::shared_ptr<engine::AudioClip>> clips;

    // The clip index (from 0) for `cleared` blocks on a board of `size`, with `clipCount` clips.
    static int ClipIndex(int cleared, int size, int clipCount);

protected:
    void Start() override;

private:
    void Add(int amount);

    engine::AudioSource* source_ = nullptr; // on this object
    int lineClearAmount = 0;
    bool isPlayingLineClearCoroutine = false;
};

} // namespace tessara
