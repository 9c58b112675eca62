#pragma once
// The error popup in its two forms. "Try again": the message and an "Ok" button that closes it.
// "Force restart": the message, a send-report button and a "Close" button that quits the game.
// ErrorManager keeps one popup on its own canvas and shows or hides that canvas; the template (its
// layout and art) is registered under Path by the front end.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

namespace tessara {

class ErrorPopup : public engine::Component {
public:
    static constexpr const char* Path = "Popups/ErrorPopup";

    engine::Ref<engine::Text> ErrorMessage;
    engine::Ref<engine::Button> sendReportButton; // may be absent
    engine::Ref<engine::Button> quitButton;       // may be absent
    engine::Ref<engine::Text> quitButtonText;
    // The object shown while the popup is up (ErrorManager's canvas).
    engine::Ref<engine::GameObject> canvas;

    void InitAsForceRestartError(const std::string& message, std::function<void()> sendReportCallback,
                                 std::function<void()> callback);
    void InitAsTryAgainError(const std::string& message, std::function<void()> sendReportCallback,
                             std::function<void()> callback);
    void SendReport();
    // Runs the callbacks, then hides the popup's canvas.
    void ClosePopup();
    // Runs the callbacks, then quits the application.
    void Quit();

    // The popup is showing an error (initialised and not yet closed).
    bool IsShown() const { return _init; }
    bool IsForceRestart() const { return forceRestart_; }

private:
    void Init(const std::string& message, std::function<void()> sendReportCallback,
              std::function<void()> callback, bool forceRestart);
    void RunCallbacks();

    std::function<void()> _sendReportCallback;
    // Every caller's callback while the popup is up: an error that arrives while another one is shown
    // waits for the same close, so no caller is left without its answer.
    std::vector<std::function<void()>> _callbacks;
    bool _init = false;
    bool forceRestart_ = false;
};

} // namespace tessara
