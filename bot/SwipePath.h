#pragma once
// Where a finger swipes to turn the board: a horizontal path through the rotator's swipe area, a
// little longer than its threshold, across the board's middle when it can be, that crosses nothing
// `blocked` refuses (a shape in the tray would be picked up instead). Shared by the bots.

#include "core/model/TurnDirection.h"

#include "engine/math/Math.h"

#include <functional>
#include <optional>

namespace tessara {

class Board;
class BoardRotator;

struct SwipePath {
    engine::Vec2 from;
    engine::Vec2 to;
};

// None when the screen has no swipe area or no clear row of it. `checks` points along the path are
// tested against `blocked`.
std::optional<SwipePath> FindSwipePath(const BoardRotator& rotator, const Board& board, TurnDirection dir,
                                       int checks, const std::function<bool(engine::Vec2)>& blocked);

inline engine::Vec2 LerpPoint(engine::Vec2 a, engine::Vec2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

} // namespace tessara
