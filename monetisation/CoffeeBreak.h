#pragma once
// A pause for an interstitial during long play: every `interval` seconds from its start it announces a
// break with its popup when an interstitial is ready, shows the interstitial 2 seconds later and hides
// the popup.

#include "engine/anim/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace tessara {

class CoffeeBreak : public engine::Component {
public:
    float interval = 180;
    float popupSeconds = 2;
    engine::Ref<engine::GameObject> popup;

protected:
    void Start() override;

private:
    engine::Routine Breaks();
};

} // namespace tessara
