#pragma once
// The player's history: the high score with its own record (how it was made), then the last eight games
// newest first, each with its score, stage, seed (or daily challenge) and the undos, boosters and
// accelerated start it took. Opened from the main menu's "your games" button under the best panel,
// which also shows the high score's record. A new popup per call; close destroys it.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <functional>

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
} // namespace engine

namespace tessara {

class PlayHistoryPopup : public engine::Component {
public:
    // Games listed at most.
    static constexpr int ShownGames = 8;

    // A new popup under `parent`, filled from the stored history; `onClose` runs when it closes.
    static PlayHistoryPopup* Open(engine::Transform* parent, std::function<void()> onClose);
    // The menu's corner under the best panel: the high score's record line and the button that opens
    // the popup (under `popupParent`), hiding `hidden` while it is open.
    static void BuildMenuCorner(engine::Transform& topBar, engine::GameObject& popupParent,
                                engine::Ref<engine::GameObject> hidden);

    void Close();
    engine::Ref<engine::Button> closeButton;
    // One line per listed game (tests read them).
    int ListedGames() const { return listed_; }

private:
    void Fill();

    std::function<void()> onClose_;
    bool closed_ = false;
    int listed_ = 0;
};

} // namespace tessara
