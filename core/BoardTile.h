#pragma once
// One existing cell of the board with its stack of blocks, bottom first (index = layer). The cell owns
// its blocks (they are its child objects) and reports every removal to the board, so the board's block
// count always matches what stands on it.

#include "core/TileContent.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace tessara {

class Shape;
class SpecialTile;

class BoardTile : public engine::Component {
public:
    // The cell's current grid position; it changes when the board turns.
    int xPos = 0;
    int yPos = 0;
    // The cell plate under the stack (set by the cell template; may be absent in bare cells). A child of
    // this cell, so it lives exactly as long as the cell.
    engine::GameObject* background = nullptr;
    // Plate colours for a dragged shape that fits here and for one that does not. They differ in
    // lightness and in their marks, never only in hue: a fitting shape lights the plate up inside a
    // dark frame, one that does not fit darkens it under a light cross.
    engine::Color highlightColor{0.93f, 0.93f, 0.93f, 1};
    engine::Color highlightMarkColor{0.08f, 0.08f, 0.1f, 1};
    engine::Color negativeHighlightColor{0.05f, 0.05f, 0.06f, 1};
    engine::Color negativeHighlightMarkColor{0.9f, 0.9f, 0.9f, 1};
    // Width of the marks' strokes, in plate units.
    float highlightMarkWidth = 0.09f;

    engine::Event<Shape*, BoardTile*> OnShapePlaced;
    engine::Event<Shape*, BoardTile*> OnShapeHighlighted;
    engine::Event<const std::vector<TileContent*>&, BoardTile*> OnContentRemoved;
    engine::Event<int> OnTilesClearedBySpecial;

    // Stores the block height (in cell units) and puts the plate just behind the bottom block.
    void Init(float tileHeight);
    // Puts one block on top of the stack.
    void AddContent(TileContent* block);
    // Adopts `stack` (bottom first) as the whole stack; any previous stack is dropped.
    void AddContent(std::vector<TileContent*> stack);
    // Takes the bottom block out; the rest drop one level. Returns none for an empty stack (no report).
    TileContent* RemoveContentItem();
    // Empties the stack and reports it (also when it was empty).
    std::vector<TileContent*> RemoveAllContent();
    // Takes every special block out of the stack and reports them.
    std::vector<SpecialTile*> RemoveAllSpecialContent();

    // Block i tweens to colors[i], wrapping once past the end of the list.
    void ChangeColor(const std::vector<engine::Color>& colorsByLayer);
    void ChangeBackgroundColor(engine::Color color);
    void Highlight();
    void NegativeHighlight();
    void ResetColor();
    // The bottom `lineHeight` blocks pulse, the blocks above turn transparent.
    void ShowPreviewLine(int lineHeight);
    void ClearPreviewLine();

    // Raise this cell's events (the tray drops or hovers a shape whose origin cell lies over it).
    void PlaceShape(Shape* shape);
    void HighlightShape(Shape* shape);
    void SpecialTileActivated(int amount);

    // The block types bottom first (the saved game stores this).
    std::vector<TileContent::TileType> GetContentTypes() const;

    bool IsVacant() const { return contents_.empty(); }
    int StackSize() const { return static_cast<int>(contents_.size()); }
    bool HasSpecialContent() const { return !specialContents_.empty(); }
    const std::vector<TileContent*>& Contents() const { return contents_; }
    const std::vector<SpecialTile*>& SpecialContents() const { return specialContents_; }
    float TileHeight() const { return tileHeight_; }
    engine::Color BackgroundColor() const { return backgroundColor_; }
    // The plate's current colour (resting, highlighted or negatively highlighted).
    engine::Color PlateColor() const { return plateColor_; }
    // Local position of the block of `layer` inside this cell; stacks grow towards the viewer (-z).
    engine::Vec3 LayerPosition(int layer) const { return {0, 0, -tileHeight_ * static_cast<float>(layer)}; }

private:
    void HandleContent(TileContent* block, int height);
    void SetPlateColor(engine::Color color);
    // Frame (and cross) on the plate's face; a zero width takes them off.
    void SetPlateMarks(float width, bool cross, engine::Color color);
    void ForgetSpecial(TileContent* block);

    std::vector<TileContent*> contents_;
    // Special blocks of the stack in the order they arrived (a set in meaning: no duplicates).
    std::vector<SpecialTile*> specialContents_;
    float tileHeight_ = 0.3f;
    engine::Color backgroundColor_ = engine::Color::White();
    engine::Color plateColor_ = engine::Color::White();
};

} // namespace tessara
