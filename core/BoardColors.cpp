// The board's layer colours: the blend between each layer's colour and the next, its single wrap,
// and the style that supplies the colours.

#include "core/Board.h"
#include "core/BoardTile.h"
#include "engine/platform/Log.h"

#include <algorithm>
#include <string>

namespace tessara {

void Board::ApplyColors(std::vector<engine::Color> colorsByLayer, engine::Color tileColor1,
                        engine::Color tileColor2) {
    colorsByLayer_ = std::move(colorsByLayer);
    tileColor1_ = tileColor1;
    tileColor2_ = tileColor2;
    // The blend position is kept: a style change mid-game keeps the board's place in the colour cycle.
    GenerateColorList();
    ForEachTile([&](BoardTile* tile, int x, int y) {
        if (!tile->IsVacant()) tile->ChangeColor(currentColors_);
        // ChangeBackgroundColor also resets the plate to the new colour.
        tile->ChangeBackgroundColor((x + y) % 2 == 0 ? tileColor1_ : tileColor2_);
    });
}

void Board::GenerateColorList() {
    currentColors_.clear();
    hasCurrentColors_ = true;
    const std::size_t n = colorsByLayer_.size();
    const float t = std::clamp(colorChangePercentage_, 0.0f, 1.0f);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t next = i + 1 == n ? 0 : i + 1;
        currentColors_.push_back(engine::Color::Lerp(colorsByLayer_[i], colorsByLayer_[next], t));
    }
}

engine::Color Board::GetColorByLayer(int layer) {
    if (!hasCurrentColors_) GenerateColorList();
    if (layer < 0) {
        engine::Log::Error("Cannot have a negative layer!");
        return engine::Color::White();
    }
    const int count = static_cast<int>(currentColors_.size());
    const int index = layer < count ? layer : layer - count;
    if (index >= count) {
        // The colours wrap only once; a taller stack than the style provides for gets white.
        engine::Log::Error("No colour for layer " + std::to_string(layer) + ": the style has " +
                           std::to_string(count) + " layer colours");
        return engine::Color::White();
    }
    return currentColors_[static_cast<std::size_t>(index)];
}

void Board::ChangeBoardTileColors() {
    ForEachTile([&](BoardTile* tile, int, int) {
        if (!tile->IsVacant()) tile->ChangeColor(currentColors_);
    });
}

void Board::ShiftColors() {
    if (!colorsByLayer_.empty())
        std::rotate(colorsByLayer_.begin(), colorsByLayer_.begin() + 1, colorsByLayer_.end());
    colorChangePercentage_ = 0;
}

void Board::ChangeColorPercentage() {
    colorChangePercentage_ += colorChangeRate;
}

} // namespace tessara
