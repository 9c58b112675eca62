// The board follows the selected style: its layer colours and its checkerboard plate colours.

#include "core/Board.h"
#include "engine/Engine.h"
#include "progression/Style.h"
#include "progression/StyleData.h"
#include "progression/StyleManager.h"

namespace tessara {

void Board::ChangeStyle(const Style& style) {
    const StyleData& data = style.Data();
    ApplyColors(data.ColorsByLayer(), data.BoardTileColor1(), data.BoardTileColor2());
}

void Board::ApplySelectedStyle() {
    if (StyleManager::StylePtr selected = StyleManager::SelectedStyle()) ChangeStyle(*selected);
    styleSubscription_ =
        StyleManager::OnStyleChanged().Add([this](const Style& style) { ChangeStyle(style); });
}

void Board::UnsubscribeStyle() {
    // The style manager's listeners belong to the running engine; without one there is nothing to leave.
    if (engine::Engine::Exists()) StyleManager::OnStyleChanged().Remove(styleSubscription_);
    styleSubscription_ = 0;
}

} // namespace tessara
