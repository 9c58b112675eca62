#pragma once
// Where the gameplay scene's pieces go for the window's shape. Portrait and square windows stack the
// board, the shape tray and the booster bar in one column under the top bar; landscape windows put the
// board on the left and the tray with the booster bar on the right. The camera is zoomed and moved so
// that all of it fits below the top bar, and the HUD pieces that live beside the board (the rotation
// arrows, the stage banner, the "+points" text) get spots that keep clear of the board.
//
// World sizes are in world units; screen spots are in canvas units with the origin at the bottom-left.

#include "engine/math/Math.h"
#include "engine/ui/UiGeometry.h"

namespace tessara {

struct GameplayLayoutInput {
    // Window size in pixels and the canvas size in canvas units for it.
    engine::Vec2 screen{1080, 1920};
    engine::Vec2 canvas{1080, 1920};
    // Half the width and height of the board's bounding box on screen, in world units.
    engine::Vec2 boardHalfExtents{8.5f, 5.3f};
    // Authored column placement (board, tray and booster bar centres) and the camera's authored
    // half-height: a portrait window that shows all of it keeps it exactly.
    engine::Vec2 boardPosition{0, 7.5f};
    engine::Vec2 trayPosition{0, -7.5f};
    engine::Vec2 boosterTrayPosition{0, -15.5f};
    float authoredHalfHeight = 19;
    // Half extents of the tray's row of slot panels and of the booster bar (its models stand up to
    // boosterRise above its centre and boosterDrop below).
    engine::Vec2 trayHalfExtents{10, 3};
    float boosterHalfWidth = 7;
    float boosterRise = 3.4f;
    float boosterDrop = 2.3f;
    // Height of the top bar in canvas units.
    float topBarHeight = 250;
    // The left-handed layout: a landscape window puts the tray and the booster bar on the left and the
    // board on the right (a portrait window keeps its column; the trays mirror their own rows).
    bool leftHanded = false;
};

struct GameplayLayout {
    enum class Orientation { Portrait, Square, Landscape };

    Orientation orientation = Orientation::Portrait;
    // Camera centre (x, y) and orthographic half-height.
    engine::Vec2 cameraCentre{0, 0};
    float orthographicSize = 19;
    engine::Vec2 boardPosition, trayPosition, boosterTrayPosition;
    // Pixels per world unit.
    float pixelsPerUnit = 1;

    // Canvas spots: the board's bounding box, the two tap areas with their arrows, the area where a
    // swipe may begin, the stage banner, the point the "+points" text rises from, and the place of
    // the end-of-game confirmation (over the tray, so the score, the board and the boosters stay in
    // view).
    engine::UiRect board;
    engine::UiRect tapLeft, tapRight;
    engine::UiRect swipe;
    engine::UiRect banner;
    engine::Vec2 gratification;
    engine::UiRect confirmation;

    static GameplayLayout Compute(const GameplayLayoutInput& in);

    // A world point (x, y) in canvas units.
    engine::Vec2 ToCanvas(engine::Vec2 world, const GameplayLayoutInput& in) const;
};

} // namespace tessara
