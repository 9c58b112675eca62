#pragma once
// Sits on a bomb: plays its clip when the bomb's blast starts, but never while another bomb's sound
// still plays, so a chain of blasts sounds as one.

#include "ui/audio/BaseAudio.h"

namespace tessara {

class BombAudio : public BaseAudio {
public:
    std::shared_ptr<engine::AudioClip> clip;

    // Whether some bomb's sound is playing now (shared by every bomb).
    static bool isPlayingAudio();

protected:
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnBlast();
    void ReleaseFlag();

    engine::AudioSource* source_ = nullptr; // on this object
    bool holdsFlag_ = false;                // this bomb set the shared flag and must clear it
};

} // namespace tessara
