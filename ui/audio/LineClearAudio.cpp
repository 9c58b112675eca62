/*
 * Adds up the blocks reported by line clears and special clears and turns the sum into one clip on
 * the next frame. The first report starts the routine; later ones only add to the sum until it has
 * played.
 */
#include "ui/audio/LineClearAudio.h"

#include "core/Board.h"

#include "engine/anim/Routine.h"
#include "engine/audio/AudioSource.h"

#include <algorithm>

namespace tessara {

// With size 8 and 5 clips, 16 blocks make 2 lines and index 1, 56 make 7 lines, capped to 5, and
// index 4, and 5 blocks make no line and index 0. A size of 0, used when the board is gone, also
// gives index 0.
int LineClearAudio::ClipIndex(int cleared, int size, int clipCount) {
    const int lines = size > 0 ? cleared / size : 0;
    const int n = std::min(lines, clipCount);
    return n > 0 ? n - 1 : 0;
}

void LineClearAudio::Start() {
    Board* target = board.Get();
    if (!target || clips.empty()) return;
    source_ = CreateAudioSource(nullptr, AudioChannel::SndFx, false, false, false);
    target->OnLineCleared.Add(*this, [this](int amount) { Add(amount); });
    target->OnSpecialCleared.Add(*this, [this](int amount) { Add(amount); });
}

void LineClearAudio::Add(int amount) {
    lineClearAmount += amount;
    if (isPlayingLineClearCoroutine) return;
    isPlayingLineClearCoroutine = true;
    // Everything reported in this frame is summed before one clip plays.
    StartRoutine([](LineClearAudio* self) -> engine::Routine {
        co_await engine::NextFrame();
        const int size = self->board.Get() ? self->board.Get()->Size : 0;
        self->source_->clip = self->clips[static_cast<std::size_t>(
            ClipIndex(self->lineClearAmount, size, static_cast<int>(self->clips.size())))];
        self->source_->Play();
        self->lineClearAmount = 0;
        self->isPlayingLineClearCoroutine = false;
    }(this));
}

} // namespace tessara
