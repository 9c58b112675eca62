#include "online/ErrorPopup.h"

#include "infra/LocalizationManager.h"

#include "engine/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace tessara {

void ErrorPopup::InitAsForceRestartError(const std::string& message, std::function<void()> sendReportCallback,
                                         std::function<void()> callback) {
    Init(message, std::move(sendReportCallback), std::move(callback), true);
}

void ErrorPopup::InitAsTryAgainError(const std::string& message, std::function<void()> sendReportCallback,
                                     std::function<void()> callback) {
    Init(message, std::move(sendReportCallback), std::move(callback), false);
}

// While an error is shown a later one only adds its callback, except that a restart request replaces
// a try-again message: the player must not be offered to carry on when the game has to restart.
void ErrorPopup::Init(const std::string& message, std::function<void()> sendReportCallback,
                      std::function<void()> callback, bool forceRestart) {
    if (callback) _callbacks.push_back(std::move(callback));
    if (_init && (forceRestart_ || !forceRestart)) return;
    _init = true;
    forceRestart_ = forceRestart;
    _sendReportCallback = std::move(sendReportCallback);
    if (engine::Text* text = ErrorMessage.Get()) text->SetText(message);
    if (engine::Button* send = sendReportButton.Get()) {
        send->gameObject().SetActive(forceRestart);
        send->onClick.Clear();
        if (forceRestart) send->onClick.Add(*this, [this] { SendReport(); });
    }
    if (engine::Button* quit = quitButton.Get()) {
        quit->onClick.Clear();
        if (forceRestart)
            quit->onClick.Add(*this, [this] { Quit(); });
        else
            quit->onClick.Add(*this, [this] { ClosePopup(); });
    }
    if (engine::Text* label = quitButtonText.Get())
        label->SetText(forceRestart ? LocalizationManager::Tr("error.close", "Close")
                                    : LocalizationManager::Tr("error.ok", "Ok"));
}

void ErrorPopup::SendReport() {
    if (_sendReportCallback) _sendReportCallback();
}

void ErrorPopup::RunCallbacks() {
    // A callback may raise a new error: the list is taken first, so a new one starts afresh.
    std::vector<std::function<void()>> callbacks = std::move(_callbacks);
    _callbacks.clear();
    _init = false;
    forceRestart_ = false;
    for (auto& fn : callbacks)
        if (fn) fn();
}

void ErrorPopup::ClosePopup() {
    engine::GameObject* shown = canvas.Get();
    RunCallbacks();
    // A callback that raised a new error shows it on the same canvas.
    if (shown && !_init) shown->SetActive(false);
}

void ErrorPopup::Quit() {
    RunCallbacks();
    if (engine::Engine::Exists()) engine::Engine::Instance().platform().Quit();
}

} // namespace tessara
