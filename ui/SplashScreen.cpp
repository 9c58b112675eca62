/*
 * Gates the start of the game on the stored policy consent, then times the splash and loads the
 * main menu. Start either goes straight to ShowSplash or puts up the panel, in which case Accept
 * gets there later. Update does nothing while the panel shows, and Leave ends the sequence once.
 */
#include "ui/SplashScreen.h"

#include "infra/SceneNames.h"
#include "monetisation/AdsManager.h"
#include "ui/StyleUnlockVideo.h"

#include "engine/Engine.h"
#include "engine/platform/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"

namespace tessara {

// A missing key reads as 0, and a value other than 1 also counts as not accepted.
bool SplashScreen::PolicyAccepted() {
    return engine::Engine::Instance().settings().GetInt(privacyPolicyKey, 0) == 1;
}

void SplashScreen::Start() {
    if (engine::Button* accept = acceptButton.Get()) accept->onClick.Add(*this, [this] { Accept(); });
    if (engine::Button* read = readPolicyButton.Get())
        read->onClick.Add(*this,
                          [this] { engine::Engine::Instance().platform().OpenUrl(privacyPolicyAddress); });
    if (PolicyAccepted()) {
        // Set before ShowSplash, which reads it for the hint. The Accept path leaves it false, so
        // the first splash runs its full duration.
        canSkip_ = true;
        ShowSplash();
        return;
    }
    showingPanel_ = true;
    if (engine::GameObject* panel = privacyPanel.Get()) panel->SetActive(true);
    if (engine::GameObject* splash = splashGroup.Get()) splash->SetActive(false);
    if (engine::GameObject* block = splashBlock.Get()) block->SetActive(false);
}

void SplashScreen::Accept() {
    // Acceptance counts only while the panel is up, so a repeated click cannot start the ad
    // networks a second time.
    if (!showingPanel_) return;
    engine::SettingsStore& settings = engine::Engine::Instance().settings();
    settings.SetInt(privacyPolicyKey, 1);
    // Flushed at once so that the consent does not depend on a later save.
    settings.Flush();
    engine::Log::Info("Privacy policy accepted");
    ShowSplash();
}

void SplashScreen::ShowSplash() {
    // The policy is accepted: the ad networks may start.
    if (AdsManager* ads = AdsManager::Instance()) {
        ads->Initialize_AdNetworks();
        StyleUnlockVideo::Install();
    }
    showingPanel_ = false;
    elapsed_ = 0;
    if (engine::GameObject* panel = privacyPanel.Get()) panel->SetActive(false);
    if (engine::GameObject* splash = splashGroup.Get()) splash->SetActive(true);
    if (engine::GameObject* block = splashBlock.Get()) block->SetActive(true);
    if (engine::GameObject* hint = skipHint.Get()) hint->SetActive(canSkip_);
}

void SplashScreen::Update() {
    if (showingPanel_ || leaving_) return;
    engine::Engine& engine = engine::Engine::Instance();
    // Unscaled time keeps the wait the same length when the game's time scale is changed or zero.
    elapsed_ += engine.time().unscaledDeltaTime;
    const engine::Input& input = engine.input();
    // Only a press that begins in this frame skips; a finger already resting on the screen does
    // not. The touch count is tested first because GetTouch(0) needs a touch to read.
    const bool skip =
        canSkip_ && (input.GetMouseButtonDown(0) || input.anyKeyDown() ||
                     (input.touchCount() > 0 && input.GetTouch(0).phase == engine::TouchPhase::Began));
    if (elapsed_ >= splashDuration || skip) Leave();
}

void SplashScreen::Leave() {
    // Stops Update from requesting the scene again if it runs before this one is unloaded.
    leaving_ = true;
    engine::Engine::Instance().scenes().LoadScene(MainMenuSceneName);
}

} // namespace tessara
