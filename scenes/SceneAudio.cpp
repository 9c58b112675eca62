/*
 * Sets up sound in two stages. AddSceneAudio makes the "Audio" object and loads the clip config
 * for a scene; AddGameplayAudio then hangs the sounds of a game below that object. The second
 * stage reads its clips from the attacher's config, so it needs the attacher that the first one
 * returned.
 */
#include "scenes/SceneAudio.h"

#include "ui/audio/AudioAttacher.h"
#include "ui/audio/AudioManager.h"
#include "ui/audio/BoardRotationAudio.h"
#include "ui/audio/GameOverAudio.h"
#include "ui/audio/LineClearAudio.h"
#include "ui/audio/MusicController.h"
#include "ui/audio/ShapePlaceAudio.h"
#include "ui/audio/StageUpAudio.h"

#include "core/Board.h"
#include "core/StageManager.h"
#include "ui/GameManager.h"

#include "engine/scene/GameObject.h"

namespace tessara {

namespace {

// Each gameplay sound sits on an object of its own below "Audio", so that each has its own source.
template <class T>
T* AddSoundObject(AudioAttacher& audio, const char* name) {
    return engine::GameObject::Create(name, &audio.transform())->AddComponent<T>();
}

} // namespace

AudioAttacher* AddSceneAudio() {
    AudioManager::Initialize();
    auto* audio = engine::GameObject::Create("Audio")->AddComponent<AudioAttacher>();
    audio->config = AudioConfig::Load();
    const AudioConfig& clips = audio->config;
    // An existing music controller is kept, so only the first scene to get here makes one. It is
    // therefore given the menu and the gameplay tracks together, whichever scene that is.
    if (!MusicController::instance())
        MusicController::Create(clips.menuMusic, clips.gameplayMusic, clips.menuAmbience,
                                clips.gameplayAmbience);
    return audio;
}

// The components store the addresses of the board, stage manager and session, so these must exist
// before this call.
void AddGameplayAudio(AudioAttacher& audio, Board& board, StageManager& stages, GameManager& session) {
    const AudioConfig& clips = audio.config;
    auto* place = AddSoundObject<ShapePlaceAudio>(audio, "ShapePlaceAudio");
    place->board = &board;
    place->clips = clips.shapePlace;
    auto* clear = AddSoundObject<LineClearAudio>(audio, "LineClearAudio");
    clear->board = &board;
    clear->clips = clips.lineClear;
    auto* turn = AddSoundObject<BoardRotationAudio>(audio, "BoardRotationAudio");
    turn->board = &board;
    turn->clip = clips.boardRotation;
    auto* stageUp = AddSoundObject<StageUpAudio>(audio, "StageUpAudio");
    stageUp->stageManager = &stages;
    stageUp->clip = clips.stageUp;
    auto* gameOver = AddSoundObject<GameOverAudio>(audio, "GameOverAudio");
    gameOver->gameManager = &session;
    gameOver->clip = clips.gameOver;
}

} // namespace tessara
