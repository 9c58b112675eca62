#pragma once
// The music and sound-effect switches of the settings popup. A muted channel is stored as -80 (dB)
// under "musicVol" / "sndFxVol"; switching it on again stores 0, the mixer's own level.

namespace tessara {

class SoundSwitches {
public:
    static constexpr const char* musicKey = "musicVol";
    static constexpr const char* sndFxKey = "sndFxVol";
    static constexpr float mutedVolume = -80;

    static bool MusicMuted();
    static bool SndfxMuted();
    static void ToggleMusicVolume();
    static void ToggleSndfxVolume();
};

} // namespace tessara
