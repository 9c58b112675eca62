#include "bot/SwipePath.h"

#include "core/BaseInput.h"
#include "core/Board.h"
#include "core/BoardRotator.h"

#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tessara {

std::optional<SwipePath> FindSwipePath(const BoardRotator& rotator, const Board& board, TurnDirection dir,
                                       int checks, const std::function<bool(engine::Vec2)>& blocked) {
    const engine::RectTransform* area = rotator.screenSwipeArea.Get();
    const engine::Camera* camera = engine::Camera::main();
    if (!area || !camera) return std::nullopt;

    // A finger moving right turns the board Left. The path is a little longer than the rotator's
    // threshold (given in pixels of a 1080-pixel-wide screen) and starts inside the swipe area.
    const engine::Vec2 screen = BaseInput::ScreenSize();
    const float threshold = rotator.minSwipe * screen.x / BoardRotator::ReferenceWidth;
    const float length = threshold * 1.2f + 2;
    const float sign = dir == TurnDirection::Left ? 1.0f : -1.0f;
    const engine::UiRect rect = area->ScreenRect();
    const engine::Vec2 boardCentre = camera->WorldToScreenPoint(board.transform().position()).xy();

    const float centreX = std::clamp(boardCentre.x, rect.xMin(), rect.xMax());
    const float startX = std::clamp(centreX - sign * length / 2, rect.xMin() + 1, rect.xMax() - 1);
    const float endX = std::clamp(startX + sign * length, 0.0f, screen.x - 1);
    if (std::fabs(endX - startX) <= threshold) return std::nullopt;

    // Rows to try: the board's centre first, then across the area.
    std::vector<float> rows;
    if (boardCentre.y >= rect.yMin() && boardCentre.y < rect.yMax()) rows.push_back(boardCentre.y);
    for (int i = 1; i < 8; ++i)
        rows.push_back(rect.yMin() + rect.height * static_cast<float>(i) / 8);
    for (float y : rows) {
        const engine::Vec2 from{startX, y}, to{endX, y};
        bool clear = BoardRotator::IsInside(area, from);
        for (int i = 0; clear && i <= checks; ++i)
            clear = !blocked(LerpPoint(from, to, static_cast<float>(i) / static_cast<float>(checks)));
        if (clear) return SwipePath{from, to};
    }
    return std::nullopt;
}

} // namespace tessara
