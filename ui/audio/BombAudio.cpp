#include "ui/audio/BombAudio.h"

#include "core/BombTile.h"

#include "engine/anim/Routine.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"

namespace tessara {

namespace {
// Shared by every bomb of the process; only the bomb that set it clears it, when its sound has ended
// or when the bomb goes first, so a bomb removed mid-sound never silences the later ones.
bool playing = false;
} // namespace

bool BombAudio::isPlayingAudio() {
    return playing;
}

void BombAudio::Start() {
    BombTile* bomb = GetComponent<BombTile>();
    if (!bomb || !clip) return;
    source_ = CreateAudioSource(clip, AudioChannel::SndFx, false, false, false);
    bomb->OnAnimationStart.Add(*this, [this] { OnBlast(); });
}

void BombAudio::OnDestroy() {
    ReleaseFlag();
}

// A hidden bomb stops its sound (and its routine) with it.
void BombAudio::OnDisable() {
    ReleaseFlag();
}

void BombAudio::ReleaseFlag() {
    if (!holdsFlag_) return;
    playing = false;
    holdsFlag_ = false;
}

void BombAudio::OnBlast() {
    if (playing) return;
    playing = true;
    holdsFlag_ = true;
    source_->Play();
    StartRoutine([](BombAudio* self) -> engine::Routine {
        while (self->source_->isPlaying())
            co_await engine::NextFrame();
        self->ReleaseFlag();
    }(this));
}

} // namespace tessara
