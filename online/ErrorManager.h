#pragma once
// The game's last line for failures. It keeps the small error log on the device (ErrorLog.h), shows
// the error popup in its try-again or force-restart form, turns unexpected exceptions reported to
// the engine's log into a popup asking the player to restart, and composes support e-mails.
//
// The studio connection uploads the log with its game-data upload: it asks HasErrorLog(), sends
// GetLogInfo() and calls ErrorLogSent() once the server has it. The support e-mail names the player
// when the studio connection has a profile (SetProfileSource).
//
// Settings come from config/error_reporting.json: "supportEmail", "showExceptionError" and
// "socialNetworkDomain".

#include "online/ErrorLog.h"

#include "infra/Singleton.h"

#include "engine/scene/Object.h"

#include <functional>
#include <string>

namespace engine {
class GameObject;
}

namespace tessara {

class ErrorPopup;

class ErrorManager : public Singleton<ErrorManager> {
public:
    static constexpr const char* configName = "error_reporting";
    static constexpr const char* _logInfoPath = "Log.txt";
    // Where a log file that cannot be read is kept for a later look; the game starts a fresh log.
    static constexpr const char* damagedLogPath = "Log.damaged.txt";
    static constexpr const char* supportSubject = "Tessara Support";

    static constexpr const char* _exceptionError = "Well this is embarrassing... But it seems we have an "
                                                   "unexpected error.\n\nPlease restart the game or "
                                                   "contact our Support.";
    static constexpr const char* _connectionErrorRestart =
        "Connection time out.\n\nThere seems to be an issue with the internet connection or the server. "
        "Please "
        "check your internet connection and restart the game.";
    static constexpr const char* _connectionErrorTryAgain =
        "Connection time out.\n\nThere seems to be an issue with the internet connection or the server. "
        "Please "
        "check your internet connection and try again.";
    static constexpr const char* _adConnectionError = "No video available.\n\nThere seems to be an issue "
                                                      "with our ad provider. Please restart the game, you "
                                                      "will be able to continue from where you left.";
    static constexpr const char* _purchaseError = "Purchase failed.\n\n";

    // The player's names and e-mail for the support e-mail (empty texts are left out).
    struct Profile {
        std::string first_name;
        std::string last_name;
        std::string email;
    };

    std::string _supportEmail = "support@tessara.example";
    std::string socialNetworkDomain = "facebook.com";
    bool _showExceptionError = true;

    // The canvas that holds the popup (made by the manager, drawn above everything) and the popup.
    engine::Ref<engine::GameObject> _errorCanvas;
    engine::Ref<ErrorPopup> _errorPopup;

    void Error(const std::string& condition, const std::string& stackTrace, const std::string& message,
               bool forceRestart, std::function<void()> callback);
    void ConnectionError(const std::string& condition, const std::string& stackTrace, bool forceRestart,
                         std::function<void()> callback);
    void FacebookNotReachableError(const std::string& condition, const std::string& stackTrace,
                                   std::function<void()> callback);
    void AdConnectionError(const std::string& condition, const std::string& stackTrace);
    void PurchaseError(const std::string& condition, const std::string& stackTrace, const std::string& reason,
                       std::function<void()> callback);
    void LogError(const std::string& condition, const std::string& stackTrace);

    // "Cannot reach facebook.com.\n\nPlease check your internet connection. Press OK to continue playing".
    std::string FbNotReachableError() const;

    // Support e-mails through the platform's address opener; false when no mail program could start.
    bool SendSupportEmail();
    bool SendErrorSupportEmail(const std::string& stackTrace);
    // The "mailto:" address of a support e-mail with the default body, followed by `error` when given.
    std::string SupportMailto(const std::string& error = {}) const;
    // Standard form escaping with every "+" then written as "%20", so spaces never arrive as "+".
    static std::string Escape(const std::string& text);

    void SetProfileSource(std::function<Profile()> source) { profileSource_ = std::move(source); }

    std::string GetLogInfo() const { return _logInfo.ToText(); }
    bool HasErrorLog() const { return _logInfo.HasLogToSend(); }
    void ErrorLogSent();
    const ErrorLogInfo& logInfo() const { return _logInfo; }

protected:
    void Init() override;
    // In developer mode F12 raises an unexpected error, to see the restart popup and the report.
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowError(const std::string& condition, const std::string& stackTrace, const std::string& message,
                   bool forceRestart, std::function<void()> callback);
    void LoadLog();
    void WriteLog();
    void ReadConfig();
    ErrorPopup* Popup();
    std::string DefaultBody() const;

    ErrorLogInfo _logInfo;
    std::function<Profile()> profileSource_;
    int listener_ = 0;
    bool handlingException_ = false;
};

} // namespace tessara
