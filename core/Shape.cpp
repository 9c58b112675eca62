/*
 * Builds a shape's blocks from its definition and keeps them in step with the board's colours,
 * dragging and quarter turns. Init creates the blocks through AddTile, moves the shape to the
 * centre of its base layer and attaches the blocks again. The layout is then held three times, in
 * shapeData_, shapeCoords_ and tiles_, and Rotate has to turn all of them alike, because Footprint
 * looks up the definition's cells in tiles_. Colour and drag changes reach the blocks through
 * ForEachBlock.
 */
#include "core/Shape.h"

#include "core/Board.h"
#include "core/TileContent.h"
#include "core/model/QuarterTurn.h"
#include "engine/Engine.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Transform.h"

namespace tessara {
namespace {

// Developer quarter turns of a shape's layout: the board's own turn of offsets (QuarterTurn.h).
GridCoord TurnLeft(GridCoord c) {
    return model::TurnOffset(TurnDirection::Left, c);
}
GridCoord TurnRight(GridCoord c) {
    return model::TurnOffset(TurnDirection::Right, c);
}

} // namespace

// Calls fn with each existing block and its index in the stack, which is its layer. Empty entries
// are skipped; they occur where a cell has a block above a layer that has none.
template <class Fn>
void Shape::ForEachBlock(Fn&& fn) const {
    for (const auto& [cell, stack] : tiles_)
        for (std::size_t i = 0; i < stack.size(); ++i)
            if (stack[i]) fn(*stack[i], static_cast<int>(i));
}

void Shape::Init(ShapeDataPtr data, const std::vector<std::string>& tilePrefabs, Board* board) {
    if (!data || !board) {
        engine::Log::Error("Shape.Init needs a definition and a board");
        return;
    }
    data->CompleteShape();

    // The marker starts where the shape is now; the shape itself moves to the centre of its base
    // layer below, and the marker then keeps naming the origin cell.
    engine::GameObject* marker = engine::GameObject::Create("OriginCenter");
    marker->transform().SetPosition(transform().localPosition());
    originPos_ = marker;

    board_ = board;
    board->OnColorsChanged.Add(*this, [this] { ChangeColors(); });
    shapeData_ = std::move(data);

    const std::vector<LayeredCoord>& coords = shapeData_->Coordinates();
    // A shortage is logged and the shape is still built, with blocks only for the coordinates that
    // have a template. The definition keeps the remaining cells, and Footprint reports a cell
    // without a stack as one regular block.
    if (tilePrefabs.size() < coords.size())
        engine::Log::Error("Shape " + shapeData_->name + " got " + std::to_string(tilePrefabs.size()) +
                           " block templates for " + std::to_string(coords.size()) + " blocks");
    std::vector<TileContent*> blocks;
    engine::Vec2 baseSum{};
    int baseCount = 0;
    for (std::size_t i = 0; i < coords.size() && i < tilePrefabs.size(); ++i) {
        LayeredCoord c = coords[i];
        engine::Color color = board->GetColorByLayer(c.layer);
        if (TileContent* block = AddTile(c, board->TileSize, board->TileHeight, color, tilePrefabs[i]))
            blocks.push_back(block);
        // Added once per block coordinate, so a cell with blocks on two layers appears twice.
        shapeCoords_.push_back(c.Cell());
        // Only layer 0 counts towards the centre, so stacked blocks do not pull it to their side.
        // Grid y grows downwards, hence the minus. With tile size 1 and base cells (0,0), (1,0)
        // and (0,1) the sum is (1,-1), and the shape moves to about (0.33,-0.33).
        if (c.layer == 0) {
            baseSum += engine::Vec2(board->TileSize * static_cast<float>(c.x),
                                    -board->TileSize * static_cast<float>(c.y));
            ++baseCount;
        }
    }
    if (baseCount > 0) transform().SetLocalPosition(engine::Vec3(baseSum / static_cast<float>(baseCount), 0));

    // The blocks were detached while the shape moved, so they kept their places; attaching them
    // now turns those places into offsets from the new centre.
    for (TileContent* block : blocks)
        block->transform().SetParent(&transform(), true);
    marker->transform().SetParent(&transform(), true);
}

// Returns null, after destroying the instantiated object, when the template yields no block; Init
// then leaves that block out. On success the block is entered in tiles_ under its cell and layer
// and is left without a parent.
TileContent* Shape::AddTile(LayeredCoord coord, float tileSize, float tileHeight, engine::Color color,
                            const std::string& tilePrefab) {
    engine::GameObject* object = engine::Engine::Instance().resources().Instantiate(tilePrefab, &transform());
    TileContent* block = object ? object->GetComponentInChildren<TileContent>(true) : nullptr;
    if (!block) {
        engine::Log::Error("Block template " + tilePrefab + " has no block for Shape " + shapeData_->name);
        if (object) engine::GameObject::Destroy(object);
        return nullptr;
    }
    object->name = "Tile " + std::to_string(coord.x) + "x" + std::to_string(coord.y);
    engine::Transform& t = object->transform();
    t.SetLocalScale(engine::Vec3(tileSize, tileSize, tileSize));
    t.SetLocalPosition(engine::Vec3(static_cast<float>(coord.x) * tileSize,
                                    -static_cast<float>(coord.y) * tileSize,
                                    -static_cast<float>(coord.layer) * tileHeight * tileSize));
    t.SetLocalRotation(engine::Quat::Identity());

    TileStack& stack = tiles_[coord.Cell()];
    // Layers can arrive in any order: layer 2 arriving first makes a stack of three with entries 0
    // and 1 empty, and a later lower layer fills its own entry without resizing.
    if (stack.size() <= static_cast<std::size_t>(coord.layer))
        stack.resize(static_cast<std::size_t>(coord.layer) + 1);
    stack[static_cast<std::size_t>(coord.layer)] = block;

    block->TweenColor(color);
    block->layerIndex = coord.layer;
    // Init re-attaches every block once the shape has moved to its pivot.
    t.SetParent(nullptr, true);
    return block;
}

// The pointer refers into tiles_, so it must not be kept across Rotate, which replaces the map.
Shape::TileStack* Shape::GetTilesAt(int xPos, int yPos) {
    auto found = tiles_.find(GridCoord(xPos, yPos));
    if (found == tiles_.end()) {
        engine::Log::Error("Couldn't find tile at coordinates " + std::to_string(xPos) + "x" +
                           std::to_string(yPos));
        return nullptr;
    }
    return &found->second;
}

void Shape::Deactivate() {
    if (isDeactivated_) return;
    ForEachBlock([](TileContent& block, int) { block.TweenColor(engine::Color::Grey()); });
    isDeactivated_ = true;
}

// Reads the board's colours afresh, which picks up a colour change that ChangeColors skipped while
// the shape was grey.
void Shape::Activate() {
    if (!isDeactivated_) return;
    if (Board* board = board_.Get())
        ForEachBlock(
            [board](TileContent& block, int layer) { block.TweenColor(board->GetColorByLayer(layer)); });
    isDeactivated_ = false;
}

void Shape::ChangeColors() {
    if (isDeactivated_) return;
    if (Board* board = board_.Get())
        ForEachBlock(
            [board](TileContent& block, int) { block.TweenColor(board->GetColorByLayer(block.layerIndex)); });
}

// Must be paired with EndDragging: a second start without an end would store the full drag scale
// as the size to return to.
void Shape::StartDragging() {
    ForEachBlock([](TileContent& block, int) { block.MakeTransparent(); });
    initialSize_ = transform().localScale();
    transform().SetLocalScale(engine::Vec3::One());
}

void Shape::EndDragging() {
    ForEachBlock([](TileContent& block, int) { block.MakeOpaque(); });
    transform().SetLocalScale(initialSize_);
}

void Shape::Rotate(TurnDirection dir) {
    // One mapping serves all three copies of the layout, so they cannot turn in different
    // directions.
    GridCoord (*mapped)(GridCoord) = dir == TurnDirection::Left ? TurnLeft : TurnRight;
    transform().Rotate(engine::Vec3(0, 0, dir == TurnDirection::Left ? 90.0f : -90.0f));
    for (GridCoord& c : shapeCoords_)
        c = mapped(c);
    // The definition may be shared with other offers: this shape turns a copy of its own.
    if (shapeData_) shapeData_ = shapeData_->Turned(mapped);
    // Map keys cannot be changed in place, so the stacks are moved into a new map under their
    // turned cells. The blocks need no move of their own, because they follow the transform.
    std::map<GridCoord, TileStack> turned;
    for (auto& [cell, stack] : tiles_)
        turned.emplace(mapped(cell), std::move(stack));
    tiles_ = std::move(turned);
}

// Returns a reference, so a shape without a definition needs a lasting empty list. The reference
// belongs to the current definition, which Rotate replaces.
const std::vector<GridCoord>& Shape::Coordinates() const {
    static const std::vector<GridCoord> none;
    return shapeData_ ? shapeData_->BaseCoordinates() : none;
}

int Shape::Difficulty() const {
    return shapeData_ ? shapeData_->Difficulty() : 0;
}

engine::Vec3 Shape::OriginPosition() const {
    engine::GameObject* marker = originPos_.Get();
    return marker ? marker->transform().position() : transform().position();
}

engine::Transform* Shape::OriginMarker() const {
    engine::GameObject* marker = originPos_.Get();
    return marker ? &marker->transform() : nullptr;
}

// The result holds one stack per cell, in the same order as cells, so the two lists can be read by
// one index.
model::Footprint Shape::Footprint() const {
    model::Footprint footprint;
    footprint.cells = Coordinates();
    for (GridCoord cell : footprint.cells) {
        auto found = tiles_.find(cell);
        if (found == tiles_.end()) {
            footprint.stacks.push_back({model::BlockType::Regular});
            continue;
        }
        model::BoardGrid::Stack& stack = footprint.stacks.emplace_back();
        // An empty entry is written as a regular block to keep the layers above it at their index:
        // nothing on layer 0 and a block on layer 1 gives Regular, then that block's type.
        for (const TileContent* block : found->second)
            stack.push_back(block ? block->Type() : model::BlockType::Regular);
    }
    return footprint;
}

} // namespace tessara
