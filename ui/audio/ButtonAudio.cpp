/*
 * Plays a button's click sound from a separate object and takes charge of removing that object
 * when the button goes.
 */
#include "ui/audio/ButtonAudio.h"

#include "engine/anim/Tween.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

namespace tessara {

void ButtonAudio::Start() {
    auto* button = GetComponent<engine::Button>();
    if (!button || !buttonAudio) return;
    source_ = CreateAudioSource(buttonAudio, AudioChannel::SndFx, false, false, true);
    button->onClick.Add(*this, [this] {
        if (engine::AudioSource* source = source_.Get()) source->Play();
    });
}

// An idle source goes at once. A playing one is given the clip's full length, which covers
// whatever is left of the sound.
void ButtonAudio::OnDestroy() {
    engine::AudioSource* source = source_.Get();
    if (!source) return;
    engine::GameObject* holder = &source->gameObject();
    if (!source->isPlaying() || !buttonAudio) {
        engine::GameObject::Destroy(holder);
        return;
    }
    engine::Ref<engine::GameObject> later(holder);
    // The callback holds a Ref to the holder and not this component, which is gone by then; the
    // Ref is empty if the holder went first.
    engine::Tweens::DelayedCall(static_cast<float>(buttonAudio->length), [later] {
        if (engine::GameObject* object = later.Get()) engine::GameObject::Destroy(object);
    }).SetUpdate(true);
}

} // namespace tessara
