#pragma once
// Gives what a scene builds its sounds: a click sound on every button, the blast sound on every bomb
// and the start and activation sounds on every booster — both for the objects a scene builder made
// (Attach) and for every object a template builds later (popups, bombs, boosters), which it hears
// through the resources' instantiation event for as long as it lives.

#include "ui/audio/AudioConfig.h"

#include "engine/scene/Component.h"

namespace engine {
class GameObject;
}

namespace tessara {

class AudioAttacher : public engine::Component {
public:
    AudioConfig config;

    // Adds the sound components below `root` that are missing.
    void Attach(engine::GameObject& root) const;

protected:
    void Awake() override;
};

} // namespace tessara
