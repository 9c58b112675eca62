/*
 * Keeps menu and gameplay sound in step with the active scene and crosses from one to the other at
 * game over. Create builds the object with four silent sources; Start then claims the single
 * instance, listens for scene loads and handles the scene already active. HandleScene starts and
 * stops the sources and subscribes to the session's game over, which leads to FadeOutGameplay.
 */
#include "ui/audio/MusicController.h"

#include "ui/audio/AudioManager.h"

#include "ui/GameManager.h"

#include "engine/Engine.h"
#include "engine/anim/Tween.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace tessara {

namespace {
engine::Ref<MusicController> current;
} // namespace

MusicController* MusicController::instance() {
    return current.Get();
}

// All four sources loop but none plays on awake: HandleScene decides which run. Start reads these
// fields, so they must be filled before it runs.
MusicController* MusicController::Create(std::shared_ptr<engine::AudioClip> menuMusic,
                                         std::shared_ptr<engine::AudioClip> gameplayMusic,
                                         std::shared_ptr<engine::AudioClip> menuAmbience,
                                         std::shared_ptr<engine::AudioClip> gameplayAmbience) {
    auto* object = engine::GameObject::Create("MusicController");
    auto* controller = object->AddComponent<MusicController>();
    controller->menuMusicSource =
        controller->CreateAudioSource(menuMusic, AudioChannel::AmbMenu, false, true, false);
    controller->gameplayMusicSource =
        controller->CreateAudioSource(gameplayMusic, AudioChannel::AmbInGame, false, true, false);
    controller->menuAmbienceSource =
        controller->CreateAudioSource(menuAmbience, AudioChannel::AmbMenu, false, true, false);
    controller->gameplayAmbienceSource =
        controller->CreateAudioSource(gameplayAmbience, AudioChannel::AmbInGame, false, true, false);
    return controller;
}

void MusicController::Start() {
    // A duplicate leaves before it claims the instance, subscribes or plays, so the running music
    // is not disturbed.
    if (instance() && instance() != this) {
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    current = this;
    engine::SceneManager& scenes = engine::Engine::Instance().scenes();
    scenes.OnSceneLoaded.Add(*this,
                             [this, &scenes](const std::string&) { HandleScene(scenes.activeSceneIndex()); });
    // The subscription above covers later loads only, so the scene active now is handled by hand.
    HandleScene(scenes.activeSceneIndex());
    gameObject().DontDestroyOnLoad();
}

void MusicController::StartIfIdle(engine::AudioSource* source) {
    if (source && !source->isPlaying()) source->Play();
}

void MusicController::StopIfPlaying(engine::AudioSource* source) {
    if (source && source->isPlaying()) source->Stop();
}

// Build index 0 is the menu; every other index counts as gameplay. Sources already in the wanted
// state are left alone, so music carries on unbroken between two scenes of the same sort.
void MusicController::HandleScene(int buildIndex) {
    if (buildIndex == 0) {
        StopIfPlaying(gameplayMusicSource);
        StopIfPlaying(gameplayAmbienceSource);
        StartIfIdle(menuMusicSource);
        StartIfIdle(menuAmbienceSource);
        return;
    }
    // Game over turns the reverb on and nothing there turns it off, so a fresh start of the
    // gameplay music clears it and restores full volume.
    if (gameplayMusicSource && !gameplayMusicSource->isPlaying()) {
        AudioManager::TurnOffGameOverReverb();
        gameplayMusicSource->SetVolume(1);
        gameplayMusicSource->Play();
    }
    StartIfIdle(gameplayAmbienceSource);
    StopIfPlaying(menuMusicSource);
    StopIfPlaying(menuAmbienceSource);
    // The session must exist by the time this runs; without one, game over brings no fade.
    if (GameManager* session = GameManager::Instance()) {
        session->OnGameOver.Add(*this, [this] { FadeOutGameplay(); });
    }
}

// With the default durations the gameplay music falls to 0 in 1 second, then the menu music rises
// to 1 over 4, so it is at full level 5 seconds after game over. The ambience sources are not
// touched.
void MusicController::FadeOutGameplay() {
    if (!gameplayMusicSource || !menuMusicSource) return;
    menuMusicSource->SetVolume(0);
    AudioManager::TurnOnGameOverReverb();
    engine::AudioSource* gameplay = gameplayMusicSource;
    engine::AudioSource* menu = menuMusicSource;
    const float fadeIn = fadeInDuration;
    // Both sources sit on this object: the tweens stop with it.
    engine::Tweens::Float([gameplay] { return gameplay->volume(); },
                          [gameplay](float v) { gameplay->SetVolume(v); }, 0.0f, fadeOutDuration)
        .SetTarget(this)
        .SetUpdate(true)
        .OnComplete([this, gameplay, menu, fadeIn] {
            // Stopped before the volume returns to 1, so the jump in level is not heard; the menu
            // music starts at the 0 set above.
            gameplay->Stop();
            gameplay->SetVolume(1);
            menu->Play();
            engine::Tweens::Float([menu] { return menu->volume(); }, [menu](float v) { menu->SetVolume(v); },
                                  1.0f, fadeIn)
                .SetTarget(this)
                .SetUpdate(true);
        });
}

} // namespace tessara
