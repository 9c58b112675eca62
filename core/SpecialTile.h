#pragma once
// A block with an effect (the bomb is the only kind). The cell holding it forwards the effect's report
// to the board, which counts the blocks the effect cleared.

#include "core/TileContent.h"
#include "engine/scene/Event.h"

namespace tessara {

class SpecialTile : public TileContent {
public:
    // Number of blocks this block's effect cleared.
    engine::Event<int> OnTilesCleared;

    virtual void ActivateEffect() {}

protected:
    void RaiseTilesCleared(int amount) { OnTilesCleared.Invoke(amount); }
};

} // namespace tessara
