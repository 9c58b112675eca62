#pragma once
// Playing a game from the keyboard alone, once the player has turned it on. The number keys choose the shape
// in that slot of the tray (the same key again puts it back), W A S D move a cursor over the board (the board
// stands on a corner: W and S run along one edge, up-right and down-left, A and D along the other), and Enter
// or Space drops the chosen shape with its origin cell on the cursor; while a shape is chosen the board
// previews it under the cursor exactly as during a drag. The board turns with the left and right arrow keys
// as before, Tab and Enter still reach the buttons (Enter presses a focused button rather than placing), and
// Escape still opens the settings. The drop goes through the tray's own placement, so it counts, scores and
// can be undone like a drag.

#include "core/model/GridCoord.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class GameObject;
}

namespace tessara {

class Board;
class KeyboardNavigation;
class ShapeTray;

class KeyboardPlay : public engine::Component {
public:
    engine::Ref<ShapeTray> shapeTray;
    engine::Ref<Board> board;
    // The screen's button navigation, which keeps Enter while one of its buttons has the focus.
    engine::Ref<KeyboardNavigation> navigation;

    // The cursor's cell in board coordinates, and whether it shows (after the first play key).
    GridCoord Cursor() const { return cursor_; }
    bool IsCursorShown() const { return shown_; }
    // The cursor's frame over its cell, while it shows.
    engine::GameObject* CursorMarker() const { return marker_.Get(); }

protected:
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Moves the cursor one cell in the board direction that looks most like the key's direction
    // (W up, D right) turned an eighth clockwise.
    void MoveCursor(float keyX, float keyY);
    void PlaceMarker();
    void HideMarker();

    GridCoord cursor_{-1, -1};
    bool shown_ = false;
    // Whether a button had the keyboard focus when the frame began (Enter is then that button's).
    bool buttonFocused_ = false;
    engine::Ref<engine::GameObject> marker_;
};

} // namespace tessara
