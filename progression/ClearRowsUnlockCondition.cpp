#include "progression/ClearRowsUnlockCondition.h"

#include "infra/EventAggregator.h"

namespace tessara {

void ClearRowsUnlockCondition::Init() {
    Events::EventAggregator::Subscribe(this);
}

void ClearRowsUnlockCondition::Handle(const Events::LineClearedMessage& message) {
    if (HasFired() || IsTutorial()) return;
    const int side = BoardSide(message.board);
    // Without a known board size no line count can be told apart from a smaller one.
    if (side <= 0) return;
    if (message.lineTilesAmount >= _targetClearRowCount * side) Fire();
}

void ClearRowsUnlockCondition::StopListening() {
    Events::EventAggregator::Unsubscribe(this);
}

} // namespace tessara
