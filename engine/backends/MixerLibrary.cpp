/*
 * Resolves the SDL_mixer functions once and shares the one table with later callers.
 */
#include "engine/backends/MixerLibrary.h"

#include "engine/backends/SharedLibrary.h"

namespace engine {

const MixerLibrary* MixerLibrary::Get(std::string* why) {
    static MixerLibrary functions{};
    static std::string error;
    // The initialiser runs on the first call only, so a failure is final and error keeps its
    // reason. A missing symbol can leave earlier pointers set, which is why ok, and not a pointer,
    // decides whether the table is handed out.
    static const bool ok = [] {
        SharedLibrary library("libSDL2_mixer-2.0.so.0");
        MixerLibrary& f = functions;
        const bool found =
            library.Find("Mix_Init", f.Init) && library.Find("Mix_Quit", f.Quit) &&
            library.Find("Mix_OpenAudio", f.OpenAudio) && library.Find("Mix_CloseAudio", f.CloseAudio) &&
            library.Find("Mix_AllocateChannels", f.AllocateChannels) &&
            library.Find("Mix_SetPostMix", f.SetPostMix) &&
            library.Find("Mix_RegisterEffect", f.RegisterEffect) && library.Find("Mix_LoadWAV", f.LoadWAV) &&
            library.Find("Mix_FreeChunk", f.FreeChunk) && library.Find("Mix_PlayChannel", f.PlayChannel) &&
            library.Find("Mix_HaltChannel", f.HaltChannel);
        if (!found) error = library.error();
        return found;
    }();
    if (!ok && why) *why = error;
    return ok ? &functions : nullptr;
}

} // namespace engine
