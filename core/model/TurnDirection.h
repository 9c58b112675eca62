#pragma once
// Direction of a quarter turn of the board (and of the tray's developer rotation of a shape).
// Stored as an integer in saved data, so the values are fixed.

namespace tessara {

enum class TurnDirection : int {
    Right = 0, // clockwise on screen, -90 degrees about z
    Left = 1,  // counter-clockwise on screen, +90 degrees about z
};

} // namespace tessara
