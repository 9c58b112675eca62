#pragma once
// Turns the player's gestures into quarter turns of the board: a horizontal swipe that begins in the
// swipe area, a short tap on one of the two tap areas, or an arrow key. A finger moving right turns
// the board Left (+90 degrees), one moving left turns it Right; a tap on the left area turns it Right
// and one on the right area turns it Left. Gestures are ignored while the tray drags a shape. The
// on-screen hints fade a step with every swipe or tap command until they are gone.

#include "core/BaseInput.h"
#include "core/model/TurnDirection.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <memory>
#include <vector>

namespace engine {
class Graphic;
class RectTransform;
} // namespace engine

namespace tessara {

class Board;
class ShapeTray;

class BoardRotator : public engine::Component {
public:
    // Distances are given in pixels of a 1080 x 1920 reference screen and scale with the real one.
    static constexpr float ReferenceWidth = 1080;
    static constexpr float ReferenceHeight = 1920;

    engine::Ref<Board> board;
    // Gestures are ignored while it drags a shape.
    engine::Ref<ShapeTray> shapeTray;
    // Horizontal distance a swipe must travel, in reference pixels.
    float minSwipe = 500;
    // How far a tap may wander, in reference pixels (horizontally of 1080, vertically of 1920).
    float tapOffset = 30;
    // A tap must end sooner than this, in seconds.
    float tapTimeLimit = 0.3f;
    // Where a swipe or a tap may begin. Plain rectangles: they take no pointer from the UI.
    engine::Ref<engine::RectTransform> screenSwipeArea;
    engine::Ref<engine::RectTransform> tapRightArea;
    engine::Ref<engine::RectTransform> tapLeftArea;
    // On-screen turning hints and the alpha each loses per swipe or tap command.
    std::vector<engine::Ref<engine::Graphic>> rotatorHelpers;
    float helperChangeStep = 0.2f;

    BoardRotator();
    ~BoardRotator() override;

    // Turn the board and fade the hints a step (also when the board refuses to turn). Public for
    // on-screen buttons as well.
    void RotateRight();
    void RotateLeft();

    void SetInput(std::unique_ptr<BaseInput> input);
    BaseInput* Input() const { return input_.get(); }

    // Whether a screen point (pixels, origin bottom-left) lies in an area: left <= x < right and
    // bottom <= y < top. A missing area holds nothing.
    static bool IsInside(const engine::RectTransform* area, engine::Vec2 point);

    bool IsSwiping() const { return isSwiping_; }
    bool IsTappingRight() const { return isTappingRight_; }
    bool IsTappingLeft() const { return isTappingLeft_; }
    bool IsHelperHidden() const { return isHelperHidden_; }
    float TapTimer() const { return tapTimer_; }
    engine::Vec2 FirstSwipePosition() const { return firstSwipePosition_; }
    engine::Vec2 FirstTapPosition() const { return firstTapPosition_; }

protected:
    void Update() override;

private:
    void HelperColorChangeStep();
    void BeginGestures(engine::Vec2 pointer);
    void UpdateTap(engine::Vec2 pointer, engine::Vec2 screen);
    void UpdateSwipe(engine::Vec2 pointer, engine::Vec2 screen);
    void ResetTap();

    std::unique_ptr<BaseInput> input_;
    engine::Vec2 firstSwipePosition_{};
    engine::Vec2 firstTapPosition_{};
    bool isSwiping_ = false;
    bool isTappingRight_ = false;
    bool isTappingLeft_ = false;
    float tapTimer_ = 0;
    bool isHelperHidden_ = false;
};

} // namespace tessara
