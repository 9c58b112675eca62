#pragma once
// The first screen of a start. Until the player has accepted the privacy policy (stored as
// "PrivacyPolicy" = 1) it shows only the policy panel; then the title splash, and the main menu
// `splashDuration` seconds later. On later starts a tap, a click or a key skips the wait.

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

#include <string>

namespace engine {
class Button;
}

namespace tessara {

class SplashScreen : public engine::Component {
public:
    static constexpr const char* privacyPolicyKey = "PrivacyPolicy";

    engine::Ref<engine::GameObject> privacyPanel;
    engine::Ref<engine::GameObject> splashGroup;
    // The turning block above the title: part of the splash, hidden while the policy panel asks.
    engine::Ref<engine::GameObject> splashBlock;
    engine::Ref<engine::Button> acceptButton;
    engine::Ref<engine::Button> readPolicyButton;
    // Shown on the splash when the wait can be skipped.
    engine::Ref<engine::GameObject> skipHint;
    float splashDuration = 6;
    std::string privacyPolicyAddress = "https://tessara.example/privacy";

    static bool PolicyAccepted();
    // Stores the acceptance and shows the splash.
    void Accept();
    bool showingPrivacyPanel() const { return showingPanel_; }

protected:
    void Start() override;
    void Update() override;

private:
    void ShowSplash();
    void Leave();

    bool showingPanel_ = false;
    bool canSkip_ = false;
    bool leaving_ = false;
    float elapsed_ = 0;
};

} // namespace tessara
