#include "ui/audio/ShapePlaceAudio.h"

#include "core/Board.h"

#include "engine/audio/AudioSource.h"

namespace tessara {

void ShapePlaceAudio::Start() {
    Board* target = board.Get();
    if (!target || clips.empty()) return;
    source_ = CreateAudioSource(nullptr, AudioChannel::SndFx, false, false, false);
    subscription_ = target->OnShapePlaced.Add([this](Shape*) {
        std::uniform_int_distribution<std::size_t> pick(0, clips.size() - 1);
        source_->clip = clips[pick(random_)];
        source_->Play();
    });
}

void ShapePlaceAudio::OnDestroy() {
    if (Board* target = board.Get(); target && subscription_) target->OnShapePlaced.Remove(subscription_);
}

} // namespace tessara
