#pragma once
// The settings popup: music and sound switches, the language, accessibility, restart and quit (only when
// their actions are given: from the gameplay pause button, not from the menu), the social link and unlink
// buttons, and close. Restart, quit and unlink ask first; a confirmed unlink comes back to the
// settings, a confirmed restart or quit does not. A new popup per call.

#include "ui/YesNoPopup.h"

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <functional>
#include <string>

namespace engine {
class Button;
class Image;
class Text;
class Toggle;
class Transform;
} // namespace engine

namespace tessara {

struct PlayRecord;

class SettingsPopup : public engine::Component {
public:
    static constexpr const char* Path = "Popups/SettingsPopup";
    // The confirmation the popup asks with.
    static constexpr const char* YesNoPath = YesNoPopup::Path;

    engine::Ref<engine::Button> closeButton, restorePurchaseButton, unlinkFBButton, linkFBButton,
        gpsLogoutButton, restartButton, quitButton, musicButton, sndfxButton, languageButton;
    engine::Ref<engine::Image> musicIcon, sndfxIcon;
    engine::Ref<engine::Toggle> musicSwitch, sndfxSwitch;
    engine::Ref<engine::Text> languageName;
    std::string yesNoPopup = YesNoPath;
    // Whether the player is logged in to the social network (no login provider: never).
    std::function<bool()> isLoggedIn;
    // Whether the studio server's version check passed (the link button needs it).
    std::function<bool()> versionRequirementMet;

    // A new settings popup under `parent`; null when the template is missing.
    static SettingsPopup* GetInstance(engine::Transform* parent);

    // Any action may be empty; an empty restart or quit hides its button.
    void Init(std::function<void()> closeCallback, std::function<void()> restartCallback,
              std::function<void()> quitCallback, std::function<void()> unlinkCallback,
              std::function<void()> linkCallback);
    void Close();
    // Shows the replay-tutorial button; a press closes the popup and runs `replay`.
    void OfferTutorialReplay(std::function<void()> replay);
    engine::Ref<engine::Button> replayTutorialButton;
    // Shows the running game's seed (and daily date) and how its score is being made, just above the
    // panel (ui/SettingsGameLine.cpp; from a game only).
    void ShowGameLines(const PlayRecord& record);
    engine::Ref<engine::Text> gameOriginText, gameHelpText;
    // Opens the accessibility popup in place of this one; closing it brings this one back.
    engine::Ref<engine::Button> accessibilityButton;

    // The popup's template (registered under Path by ui/PopupRegistry).
    static engine::GameObject* Build(engine::Transform* parent);

private:
    void Confirm(const std::string& textId, std::function<void()> action, bool stayOpen);
    void RefreshSwitches();
    void RefreshLanguage();
    void NextLanguage();
    void OpenAccessibility();

    std::function<void()> closeCallback_, restartCallback_, quitCallback_, unlinkCallback_, linkCallback_;
    bool closed_ = false;
};

} // namespace tessara
