/*
 * Runs the version check at the main menu's start and decides when the menu is released. Start
 * goes straight to VersionConditionsMet after an earlier pass, gives up when there is no internet,
 * or sends the request through Validate, whose answer comes back to ConnectionSuccess or
 * ConnectionError. An error leads back to Validate until the retries run out. Login and a
 * suggested update can each hold the screen open, so waitingForLogin_ and suggestion_ together
 * decide when CloseScreen may run, while a forced update leaves the screen up.
 */
#include "online/VersionValidator.h"

#include "online/DBConnection_Ctl.h"
#include "online/OnlineStatusHooks.h"

#include "engine/Engine.h"
#include "engine/platform/Http.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

namespace tessara {

namespace {
constexpr const char* kTrace = "VersionValidator.Start";
constexpr float kValidatorTimeout = 10;
} // namespace

// Equal texts are not newer, so a build exactly at the required version passes. A longer text with
// the same beginning is newer: "1.2.1" against "1.2" gives true.
bool VersionValidator::IsNewerVersionText(const std::string& required, const std::string& application) {
    return required.compare(application) > 0;
}

std::string VersionValidator::StoreAddress() {
    return "market://details?id=" + engine::Engine::Instance().platform().PackageId();
}

void VersionValidator::Awake() {
    for (auto& object : objectsToHide)
        if (engine::GameObject* o = object.Get()) o->SetActive(false);
}

void VersionValidator::Start() {
    // The scene sets the list after the component is made: hide it again before the first frame.
    Awake();
    if (engine::Button* update = updateButton.Get()) update->onClick.Add(*this, [this] { OpenStore(); });
    if (engine::Button* close = closeButton.Get()) close->onClick.Add(*this, [this] { CloseScreen(); });
    if (engine::GameObject* popup = canvas.Get()) popup->SetActive(false);
    SetLoading(false);
    DBConnection_Ctl* db = DBConnection_Ctl::Instance();
    // No request follows on this path, so BeginConnection is not called, but the login and the
    // leaderboard button are still handled.
    if (db && db->versionRequirementMet) {
        VersionConditionsMet();
        return;
    }
    OnlineStatusHooks::Current().BeginConnection();
    if (!engine::Engine::Instance().platform().InternetReachable()) {
        ConnectionFailed(engine::Http::NotReachableError, kTrace);
        return;
    }
    SetLoading(true);
    Validate();
}

void VersionValidator::Update() {
    // The image turns once a second, by 90 degrees in a frame of 0.25 seconds. Unscaled time keeps
    // it turning when the game's time scale is zero.
    if (!spinning_) return;
    if (engine::GameObject* image = loadingImage.Get())
        image->transform().Rotate({0, 0, -360.0f * engine::Engine::Instance().time().unscaledDeltaTime});
}

void VersionValidator::SetLoading(bool on) {
    spinning_ = on;
    if (engine::GameObject* image = loadingImage.Get()) image->SetActive(on);
}

void VersionValidator::Validate() {
    DBConnection_Ctl* db = DBConnection_Ctl::Instance();
    if (!db) return;
    // The answer may arrive after this screen is gone, so the callbacks hold a Ref and look the
    // screen up again instead of capturing this.
    engine::Ref<VersionValidator> self(this);
    db->GetValidatorData(
        DBConnection_Ctl::applicationName, kValidatorTimeout,
        [self](const StudioAnswers::VersionData& data) {
            if (VersionValidator* v = self.Get()) v->ConnectionSuccess(data);
        },
        [self](const std::string& condition, const std::string& stackTrace) {
            if (VersionValidator* v = self.Get()) v->ConnectionError(condition, stackTrace);
        });
}

void VersionValidator::ConnectionError(const std::string& condition, const std::string& stackTrace) {
    // With maxNumberOfRetries at 2 there are up to three requests: the first fails with the count
    // at 0, the retries with 1 and 2, and the last failure ends in ConnectionFailed. The loading
    // image stays on throughout.
    if (_retryCount >= maxNumberOfRetries) {
        ConnectionFailed(condition, stackTrace);
        return;
    }
    ++_retryCount;
    engine::Log::Info(fmt::format("Validator error: {}", condition));
    engine::Log::Info(fmt::format("Retrying {}/{}", _retryCount, maxNumberOfRetries));
    Validate();
}

void VersionValidator::ConnectionSuccess(const StudioAnswers::VersionData& data) {
    SetLoading(false);
    OnlineStatusHooks::Current().ConnectionCompleted();
    const std::string& version = engine::Engine::Instance().platform().AppVersion();
    // The minimum is tested before the current version, because a build below both must get the
    // popup that cannot be closed. Returning here leaves versionRequirementMet unset and the
    // menu's objects hidden.
    if (IsNewerVersionText(data.minVersion, version)) {
        forced_ = true;
        ShowPopup(data.displayText, false);
        return;
    }
    if (IsNewerVersionText(data.currentVersion, version)) {
        // The screen closes when the player closes the suggestion, not under the player's eyes.
        suggestion_ = true;
        ShowPopup(data.displayText, true);
    }
    // A suggested update still counts as passed, so login starts behind the popup. suggestion_ has
    // to be set before this call, which reads it.
    VersionConditionsMet();
}

void VersionValidator::ShowPopup(const std::string& text, bool canClose) {
    if (engine::Text* label = displayText.Get()) label->SetText(text);
    if (engine::Button* close = closeButton.Get()) close->gameObject().SetActive(canClose);
    if (engine::GameObject* popup = canvas.Get()) popup->SetActive(true);
}

void VersionValidator::ConnectionFailed(const std::string& condition, const std::string& stackTrace) {
    SetLoading(false);
    engine::Log::Info("Error: " + condition);
    _retryCount = 0;
    OnlineStatusHooks::Current().ConnectionFalied(condition, stackTrace);
    CloseScreen();
}

void VersionValidator::VersionConditionsMet() {
    if (DBConnection_Ctl* db = DBConnection_Ctl::Instance()) db->versionRequirementMet = true;
    if (engine::GameObject* button = leaderboardButton.Get()) button->SetActive(true);
    engine::Ref<VersionValidator> self(this);
    waitingForLogin_ = OnlineStatusHooks::Current().LaunchLogin(transform(), [self] {
        if (VersionValidator* v = self.Get()) v->AutoLoginCompleted();
    });
    // When no login is awaited and no suggestion is showing, nothing else would close the screen,
    // so it closes here. Otherwise AutoLoginCompleted or the close button does it.
    if (!waitingForLogin_ && !suggestion_) CloseScreen();
}

void VersionValidator::AutoLoginCompleted() {
    waitingForLogin_ = false;
    if (!suggestion_) CloseScreen();
}

void VersionValidator::CloseScreen() {
    // The close button, the end of the login and a failed check can each get here; the first call
    // does the work and later ones return.
    if (closed_) return;
    closed_ = true;
    SetLoading(false);
    for (auto& object : objectsToHide)
        if (engine::GameObject* o = object.Get()) o->SetActive(true);
    engine::GameObject::Destroy(&gameObject());
}

// The forced and the suggested popup share this button, so accepting an optional update ends the
// run too.
void VersionValidator::OpenStore() {
    engine::Platform& platform = engine::Engine::Instance().platform();
    platform.OpenUrl(StoreAddress());
    platform.Quit();
}

} // namespace tessara
