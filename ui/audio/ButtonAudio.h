#pragma once
// Sits on a button: plays its clip on every click. The sound lives on a separate object, so a click
// that closes the button's popup is heard to the end; that object goes when the sound has finished.

#include "ui/audio/BaseAudio.h"

#include "engine/scene/Object.h"

namespace engine {
class GameObject;
}

namespace tessara {

class ButtonAudio : public BaseAudio {
public:
    std::shared_ptr<engine::AudioClip> buttonAudio;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::AudioSource> source_; // on its own object, which may go at a scene load
};

} // namespace tessara
