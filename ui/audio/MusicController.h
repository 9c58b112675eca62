#pragma once
// The one music player of the process: menu music in the main menu, gameplay music in a game, and at
// game over a fade of the gameplay music into the room reverb, then the menu music fading in. It
// survives scene loads; a second one destroys itself. The ambience beds follow their music: the menu
// bed with the menu music, the in-game bed with the gameplay music.

#include "ui/audio/BaseAudio.h"

#include "engine/scene/Object.h"

#include <string>

namespace engine {
class AudioSource;
}

namespace tessara {

class GameManager;

class MusicController : public BaseAudio {
public:
    // Sources on this object, set by whoever builds it.
    engine::AudioSource* gameplayMusicSource = nullptr;
    engine::AudioSource* menuMusicSource = nullptr;
    engine::AudioSource* gameplayAmbienceSource = nullptr;
    engine::AudioSource* menuAmbienceSource = nullptr;
    float fadeOutDuration = 1;
    float fadeInDuration = 4;

    static MusicController* instance();

    // Builds a controller with its four looping sources (a second one goes away at its start).
    static MusicController* Create(std::shared_ptr<engine::AudioClip> menuMusic,
                                   std::shared_ptr<engine::AudioClip> gameplayMusic,
                                   std::shared_ptr<engine::AudioClip> menuAmbience,
                                   std::shared_ptr<engine::AudioClip> gameplayAmbience);

    void FadeOutGameplay();

protected:
    void Start() override;

private:
    void HandleScene(int buildIndex);
    static void StartIfIdle(engine::AudioSource* source);
    static void StopIfPlaying(engine::AudioSource* source);
};

} // namespace tessara
