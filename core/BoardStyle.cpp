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
    StyleManager::OnStyleChanged().Add(*this, [this](const Style& style) { ChangeStyle(style); });
}

} // namespace tessara
