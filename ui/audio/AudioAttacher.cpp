/*
 * Adds sound components to buttons, bombs, boosters and game-over screens, using the clips in
 * `config`. Attach does the work for a given root, and Awake makes it run for each object the
 * resources instantiate. Objects built before Awake need a direct call to Attach.
 */
#include "ui/audio/AudioAttacher.h"

#include "ui/audio/BombAudio.h"
#include "ui/audio/BoosterAudio.h"
#include "ui/audio/ButtonAudio.h"
#include "ui/audio/HighscoreAudio.h"

#include "ui/GameOverPopup.h"

#include "core/BaseBooster.h"
#include "core/BombTile.h"

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"

#include <vector>

namespace tessara {

// The clips are read when Attach runs and not here, so `config` can be filled after the component
// is added, as long as that happens before the next instantiation.
void AudioAttacher::Awake() {
    engine::Engine::Instance().resources().OnInstantiated.Add(
        *this, [this](engine::GameObject& built) { Attach(built); });
}

void AudioAttacher::Attach(engine::GameObject& root) const {
    std::vector<engine::Button*> buttons;
    root.GetComponentsInChildren(buttons, true);
    // The search for an existing component lets the same tree be passed twice, for example once by
    // the event and once within a larger root, without doubling a sound. Without a clip nothing is
    // added.
    if (config.button)
        for (engine::Button* button : buttons)
            if (!button->GetComponent<ButtonAudio>())
                button->gameObject().AddComponent<ButtonAudio>()->buttonAudio = config.button;
    std::vector<BombTile*> bombs;
    root.GetComponentsInChildren(bombs, true);
    if (config.bomb)
        for (BombTile* bomb : bombs)
            if (!bomb->GetComponent<BombAudio>())
                bomb->gameObject().AddComponent<BombAudio>()->clip = config.bomb;
    std::vector<BaseBooster*> boosters;
    root.GetComponentsInChildren(boosters, true);
    for (BaseBooster* booster : boosters) {
        auto clips = config.boosters.find(booster->Type());
        // A booster type missing from the configuration gets no component at all, whereas a listed
        // type gets one even if one of its clips is null.
        if (clips == config.boosters.end() || booster->GetComponent<BoosterAudio>()) continue;
        auto* audio = booster->gameObject().AddComponent<BoosterAudio>();
        audio->startAnimationClip = clips->second.start;
        audio->activateClip = clips->second.activate;
    }
    std::vector<GameOverPopup*> screens;
    root.GetComponentsInChildren(screens, true);
    if (config.highscore)
        for (GameOverPopup* screen : screens)
            if (!screen->GetComponent<HighscoreAudio>())
                screen->gameObject().AddComponent<HighscoreAudio>()->clip = config.highscore;
}

} // namespace tessara
