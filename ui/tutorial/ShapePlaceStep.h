#pragma once
// The step that asks for the offered shape to be placed: the board shows where it belongs, the arrow
// shows the drag from the tray to that cell, and any placement ends the step.

#include "ui/tutorial/BaseBoardPlaceStep.h"

namespace tessara {

class Shape;
class ShapeTray;

class ShapePlaceStep : public BaseBoardPlaceStep {
public:
    engine::Ref<ShapeTray> shapeTray;
    // The tray takes no more shapes once this one is placed (the following steps are about something
    // else): it is blocked and put away until the next shape step.
    bool blockTrayAtEnd = false;
    // The cell whose outline shows the shape's place (as the unturned board counts it).
    GridCoord highlightTileCoords{};
    engine::Ref<Shape> shape;
    engine::Ref<BoardTile> highlightTile;

    void Init() override;
    void StartStep() override;

private:
    engine::Routine DemonstrateOfferedShape();
    void OnPlaced();

    // Between the start of the step and the placement it waits for.
    bool waiting_ = false;
};

} // namespace tessara
