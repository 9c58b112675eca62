/*
 * Creates the source before asking the subclass to subscribe, so PlayClip has one when the event
 * comes.
 */
#include "ui/audio/SingleClipAudio.h"

#include "engine/audio/AudioSource.h"

namespace tessara {

void SingleClipAudio::Start() {
    if (!clip) return;
    source_ = CreateAudioSource(clip, AudioChannel::SndFx, false, false, false);
    Subscribe();
}

void SingleClipAudio::PlayClip() {
    if (source_) source_->Play();
}

} // namespace tessara
