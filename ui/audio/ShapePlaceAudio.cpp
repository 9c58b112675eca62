/*
 * Plays a randomly picked clip for each placed shape.
 */
#include "ui/audio/ShapePlaceAudio.h"

#include "core/Board.h"

#include "engine/audio/AudioSource.h"

namespace tessara {

void ShapePlaceAudio::Start() {
    Board* target = board.Get();
    if (!target || clips.empty()) return;
    source_ = CreateAudioSource(nullptr, AudioChannel::SndFx, false, false, false);
    target->OnShapePlaced.Add(*this, [this](Shape*) {
        // Both bounds are inclusive. Start does not subscribe with an empty list, for which size()
        // - 1 would wrap around.
        std::uniform_int_distribution<std::size_t> pick(0, clips.size() - 1);
        source_->clip = clips[pick(random_)];
        source_->Play();
    });
}

} // namespace tessara
