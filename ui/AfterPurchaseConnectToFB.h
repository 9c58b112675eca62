#pragma once
// The connect offer's form for a player who owns unlimited play: it shows the current high score.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Text;
}

namespace tessara {

class AfterPurchaseConnectToFB : public engine::Component {
public:
    engine::Ref<engine::Text> highscoreLabel;

protected:
    void Update() override;
};

} // namespace tessara
