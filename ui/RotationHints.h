#pragma once
// The board rotator's on-screen pieces: the swipe area across the board, the two tap areas at the
// screen's left and right edges, and a fading arrow hint in each tap area. The areas are plain
// rectangles without graphics, so they never take the pointer away from the shapes or the buttons;
// the hints ignore the pointer too.

#include "engine/math/Math.h"
#include "engine/ui/UiGeometry.h"

#include <optional>

#include <vector>

namespace engine {
class RectTransform;
class Text;
class Transform;
} // namespace engine

namespace tessara {

class BoardRotator;

struct RotationHintsLayout {
    // Bottom and top of the swipe area, as fractions of the canvas height; it spans the whole width.
    float swipeBottom = 0.36f;
    float swipeTop = 0.95f;
    // Size of each tap area in canvas units, and the height of its centre as a fraction of the canvas.
    engine::Vec2 tapSize{170, 320};
    float tapHeight = 0.7f;
    // Explicit spots in canvas units (origin bottom-left), used instead of the fractions above when
    // given (the gameplay layout places them beside the board for each window shape).
    std::optional<engine::UiRect> swipeRect, tapLeftRect, tapRightRect;
    // Font size of the hint arrows in canvas units, and their colour before any fading.
    float hintSize = 120;
    engine::Color hintColor{1, 1, 1, 0.85f};
};

struct RotationHints {
    engine::RectTransform* swipeArea = nullptr;
    engine::RectTransform* tapLeftArea = nullptr;
    engine::RectTransform* tapRightArea = nullptr;
    // The left area's hint (a clockwise arrow: a tap there turns the board Right), then the right one's.
    std::vector<engine::Text*> hints;

    // Builds the pieces under `canvas` (a root canvas object) and hands them to `rotator`.
    static RotationHints Build(engine::Transform& canvas, BoardRotator& rotator,
                               const RotationHintsLayout& layout = {});
};

} // namespace tessara
