#pragma once
// The undo booster: tapped, it takes back the last move through the saved-state keeper, which charges
// one unit of energy and asks for confirmation. It has no uses to spend and never cools down; it is
// greyed until the first move has been recorded.

#include "core/BaseBooster.h"
#include "engine/scene/Object.h"

namespace tessara {

class GameStateSaver;

class UndoBooster : public BaseBooster {
public:
    // Found among the booster's parent objects at initialisation; a scene may also set it beforehand.
    engine::Ref<GameStateSaver> stateSaver;

    BoosterType Type() const override { return BoosterType::Undo; }
    void Init(Board* board, float initialScale) override;
    bool HasTarget() override;
    void UseBooster() override;

protected:
    void Update() override;
};

} // namespace tessara
