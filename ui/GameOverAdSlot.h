#pragma once
// The game-over screen's rectangle ad: once the reward panel has gone (the screen then only shows the
// scores and the way on), the ads manager shows its MREC between them; it goes when the screen does.

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace tessara {

class GameOverAdSlot : public engine::Component {
public:
    // The screen's reward panel; the rectangle waits while it is up.
    engine::Ref<engine::GameObject> rewardPanel;

protected:
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Hide();
    bool showing_ = false;
};

} // namespace tessara
