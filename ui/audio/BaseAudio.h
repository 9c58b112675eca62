#pragma once
// The base of the sound components: each listens to one game event and plays a clip through an audio
// source it creates when it starts, routed to the mixer group named after its channel.

#include "engine/scene/Component.h"

#include <memory>

namespace engine {
class AudioSource;
struct AudioClip;
} // namespace engine

namespace tessara {

class BaseAudio : public engine::Component {
public:
    // The mixer group names are the enumeration's names.
    enum class AudioChannel : int { Music = 0, AmbInGame = 1, AmbMenu = 2, SndFx = 3 };
    static const char* ChannelName(AudioChannel channel);

    // A new source with the clip, routed to the channel's group (left unrouted, with a log line, when
    // the mixer has no such group). With asNewGO the source sits on a new root object named after
    // this one + "Audio", so it can outlive this object; otherwise on this object.
    engine::AudioSource* CreateAudioSource(std::shared_ptr<engine::AudioClip> clip, AudioChannel channel,
                                           bool playOnAwake, bool loop, bool asNewGO);
};

} // namespace tessara
