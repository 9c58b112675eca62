#pragma once
// SDL_mixer, opened when the game opens an audio device rather than when it starts. Its decoders bring
// a tree of libraries (synthesiser, codecs, glib...) of several MB of resident memory; silent runs
// (headless, --mute, tests) never map them.

#include <SDL_mixer.h>

#include <string>

namespace engine {

struct MixerLibrary {
    decltype(&::Mix_Init) Init;
    decltype(&::Mix_Quit) Quit;
    decltype(&::Mix_OpenAudio) OpenAudio;
    decltype(&::Mix_CloseAudio) CloseAudio;
    decltype(&::Mix_AllocateChannels) AllocateChannels;
    decltype(&::Mix_SetPostMix) SetPostMix;
    decltype(&::Mix_RegisterEffect) RegisterEffect;
    decltype(&::Mix_LoadWAV) LoadWAV;
    decltype(&::Mix_FreeChunk) FreeChunk;
    decltype(&::Mix_PlayChannel) PlayChannel;
    decltype(&::Mix_HaltChannel) HaltChannel;

    // The library, opened on the first call; null when it cannot be, with the reason in `why`.
    // Called from the main thread only (audio devices are opened there).
    static const MixerLibrary* Get(std::string* why = nullptr);
};

} // namespace engine
