#pragma once
// The generic yes/no confirmation: a title and two optional buttons. The answer goes to the callback
// given to Init (true for yes), and the popup destroys itself either way. A positive answer also asks
// the ads manager for an interstitial (shown only when one is ready and the pacing allows it).

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/UiGeometry.h"

#include <functional>
#include <string>

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
} // namespace engine

namespace tessara {

class YesNoPopup : public engine::Component {
public:
    // The end-of-game confirmation and the special-tile removal confirmation (registered under their
    // paths by ui/PopupRegistry).
    // The plain confirmation whose text the opener sets (the settings popup's questions).
    static constexpr const char* Path = "Popups/YesNoPopup";
    static engine::GameObject* Build(engine::Transform* parent);
    static constexpr const char* ConfirmationEndPath = "Popups/ConfirmationEndPopup";
    static constexpr const char* RemoveSpecialTilesPath = "Popups/RemoveSpecialTilesPopup";
    // The end-of-game confirmation's panel lies over `spot` (canvas units from the bottom-left corner):
    // the gameplay layout puts it over the greyed tray, clear of the score, the board and the boosters
    // that can still save the game. Without a layout it sits low in the middle of the reference canvas.
    static constexpr engine::UiRect ConfirmationEndSpot{60, 420, 960, 330};
    static engine::GameObject* BuildConfirmationEnd(engine::Transform* parent, const engine::UiRect& spot);
    static engine::GameObject* BuildRemoveSpecialTiles(engine::Transform* parent);

    engine::Ref<engine::Text> title;
    engine::Ref<engine::Button> yesButton;
    engine::Ref<engine::Button> noButton;
    std::function<void(bool)> callback;

    // Keeps the callback and wires the buttons that are present. Logs "call back " and the callback's
    // description.
    void Init(std::function<void(bool)> onAnswer);
    void SetText(const std::string& text);
    // callback(true), then the popup is destroyed.
    virtual void Accept();
    // callback(false), then the popup is destroyed.
    virtual void Refuse();

    // Whether an answer was given (the popup is on its way out).
    bool IsAnswered() const { return answered_; }

private:
    void Answer(bool yes);
    bool answered_ = false;
};

} // namespace tessara
