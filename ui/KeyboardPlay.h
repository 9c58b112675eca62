#pragma once
// Playing a game from the keyboard alone, once the player has turned it on. The number keys choose
// the shape in that slot of the tray, counted from the left (the same key again puts it back); W A S D
// move a cursor over the board (it stands on a corner, so W and S run along one edge, up-right and
// down-left, A and D along the other); Enter or Space drops the chosen shape with its origin cell on
// the cursor, and while a shape is chosen the board previews it under the cursor exactly as during a
// drag. Z, X and C press the boosters from left to right: the undo is used at once, the drill and the
// detonator hang over the cursor until Enter drops them (their key again puts them back). The board
// turns with the left and right arrow keys as before, Tab and Enter still reach the buttons (Enter
// presses a focused button rather than placing), and Escape still opens the settings. Shapes and
// boosters go through the trays' own drops, so they count, score and can be undone like the pointer's.

#include "core/model/GridCoord.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class GameObject;
}

namespace tessara {

class Board;
class BoosterTray;
class KeyboardNavigation;
class ShapeTray;

class KeyboardPlay : public engine::Component {
public:
    engine::Ref<ShapeTray> shapeTray;
    engine::Ref<Board> board;
    engine::Ref<BoosterTray> boosters;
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
    // Moves the cursor by W A S D; true when one of them was pressed.
    bool MoveCursorByKeys();
    // While a booster is held by the keys: aim, drop or put back. False when none is held.
    bool UpdateHeldBooster();
    void PlaceMarker();
    void HideMarker();

    GridCoord cursor_{-1, -1};
    bool shown_ = false;
    // Whether a button had the keyboard focus when the frame began (Enter is then that button's).
    bool buttonFocused_ = false;
    // The bar index of the booster the keys hold, -1 for none.
    int heldBooster_ = -1;
    engine::Ref<engine::GameObject> marker_;
};

} // namespace tessara
