#include "core/BoardTile.h"

#include "core/SpecialTile.h"
#include "engine/render/PlateRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

#include <algorithm>

namespace tessara {

void BoardTile::Init(float tileHeight) {
    tileHeight_ = tileHeight;
    if (!background) return;
    // The plate sits just behind the bottom block: half a block plus half the plate's own thickness
    // away from the viewer (stacks grow towards -z).
    engine::Transform& plate = background->transform();
    plate.SetLocalPosition({0, 0, tileHeight / 2 + plate.localScale().z / 2});
}

void BoardTile::AddContent(TileContent* block) {
    if (!block) return;
    contents_.push_back(block);
    HandleContent(block, StackSize() - 1);
}

void BoardTile::AddContent(std::vector<TileContent*> stack) {
    // The shape's list becomes this cell's stack; blocks of a previous stack are not reported because
    // a drop only ever lands on a vacant cell.
    std::erase(stack, nullptr);
    contents_ = std::move(stack);
    specialContents_.clear();
    for (int i = 0; i < StackSize(); ++i)
        HandleContent(contents_[static_cast<size_t>(i)], i);
}

void BoardTile::HandleContent(TileContent* block, int height) {
    engine::Transform& t = block->transform();
    t.SetParent(&transform(), false);
    t.SetLocalPosition(LayerPosition(height));
    t.SetLocalRotation(engine::Quat::Identity());
    t.SetLocalScale(engine::Vec3::One());
    block->layerIndex = height;
    block->MakeOpaque();
    block->PlaceTile(this);
    if (auto* special = dynamic_cast<SpecialTile*>(block)) {
        if (std::find(specialContents_.begin(), specialContents_.end(), special) != specialContents_.end())
            return;
        specialContents_.push_back(special);
        // The subscription outlives the block's stay in this cell on purpose: a bomb reports its
        // effect after a line has already taken it out of the stack. It ends with this cell.
        special->OnTilesCleared.Add(*this, [this](int amount) { SpecialTileActivated(amount); });
    }
}

void BoardTile::ForgetSpecial(TileContent* block) {
    if (auto* special = dynamic_cast<SpecialTile*>(block)) std::erase(specialContents_, special);
}

TileContent* BoardTile::RemoveContentItem() {
    if (contents_.empty()) return nullptr;
    TileContent* removed = contents_.front();
    contents_.erase(contents_.begin());
    ForgetSpecial(removed);
    OnContentRemoved.Invoke(std::vector<TileContent*>{removed}, this);
    for (int i = 0; i < StackSize(); ++i) {
        TileContent* block = contents_[static_cast<size_t>(i)];
        block->DropDown(LayerPosition(i));
        block->layerIndex = i;
    }
    return removed;
}

std::vector<TileContent*> BoardTile::RemoveAllContent() {
    std::vector<TileContent*> removed = std::move(contents_);
    contents_.clear();
    specialContents_.clear();
    OnContentRemoved.Invoke(removed, this);
    return removed;
}

std::vector<SpecialTile*> BoardTile::RemoveAllSpecialContent() {
    std::vector<SpecialTile*> removed = std::move(specialContents_);
    specialContents_.clear();
    // Taken out by identity rather than by layer index, so a stale index can never take a regular block.
    for (SpecialTile* special : removed)
        std::erase(contents_, static_cast<TileContent*>(special));
    OnContentRemoved.Invoke(std::vector<TileContent*>(removed.begin(), removed.end()), this);
    return removed;
}

void BoardTile::ChangeColor(const std::vector<engine::Color>& colorsByLayer) {
    const int count = static_cast<int>(colorsByLayer.size());
    for (int i = 0; i < StackSize(); ++i) {
        // One wrap past the end of the list; a layer beyond twice the colour count keeps its colour.
        const int index = i < count ? i : i - count;
        if (index >= count) continue;
        contents_[static_cast<size_t>(i)]->TweenColor(colorsByLayer[static_cast<size_t>(index)]);
    }
}

void BoardTile::ChangeBackgroundColor(engine::Color color) {
    backgroundColor_ = color;
    ResetColor();
}

void BoardTile::SetPlateColor(engine::Color color) {
    plateColor_ = color;
    if (!background) return;
    if (auto* plate = background->GetComponent<engine::RendererComponent>()) plate->color = color;
}

void BoardTile::SetPlateMarks(float width, bool cross, engine::Color color) {
    if (!background) return;
    if (auto* plate = background->GetComponent<engine::PlateRenderer>()) {
        plate->frame = width;
        plate->cross = cross;
        plate->markColor = color;
    }
}

void BoardTile::Highlight() {
    SetPlateColor(highlightColor);
    SetPlateMarks(highlightMarkWidth, false, highlightMarkColor);
}
void BoardTile::NegativeHighlight() {
    SetPlateColor(negativeHighlightColor);
    SetPlateMarks(highlightMarkWidth, true, negativeHighlightMarkColor);
}
void BoardTile::ResetColor() {
    SetPlateColor(backgroundColor_);
    SetPlateMarks(0, false, backgroundColor_);
}

void BoardTile::ShowPreviewLine(int lineHeight) {
    for (int i = 0; i < StackSize(); ++i) {
        TileContent* block = contents_[static_cast<size_t>(i)];
        if (i < lineHeight)
            block->PlayPreviewAnim();
        else
            block->MakeTransparent();
    }
}

void BoardTile::ClearPreviewLine() {
    for (TileContent* block : std::vector<TileContent*>(contents_)) {
        if (block->IsPlayingPreviewAnim())
            block->StopPreviewAnim();
        else
            block->MakeOpaque();
    }
}

void BoardTile::PlaceShape(Shape* shape) {
    OnShapePlaced.Invoke(shape, this);
}
void BoardTile::HighlightShape(Shape* shape) {
    OnShapeHighlighted.Invoke(shape, this);
}
void BoardTile::SpecialTileActivated(int amount) {
    OnTilesClearedBySpecial.Invoke(amount);
}

std::vector<TileContent::TileType> BoardTile::GetContentTypes() const {
    std::vector<TileContent::TileType> types;
    types.reserve(contents_.size());
    for (const TileContent* block : contents_)
        types.push_back(block->Type());
    return types;
}

} // namespace tessara
