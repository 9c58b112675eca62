/*
 * Records failures in the stored log and shows them in one shared popup. The public error methods
 * choose a message and pass through Error to ShowError, which logs first, then fetches or creates
 * the popup, translates the message and sets up the popup's form. Exceptions written to the
 * engine's log enter the same path through a listener that exists while the component is enabled.
 * Support e-mails are built as "mailto:" addresses from device data, the optional profile and the
 * error report.
 */
#include "online/ErrorManager.h"

#include "online/ErrorPopup.h"

#include "infra/LocalizationManager.h"

#include "engine/Engine.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Input.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <fmt/format.h>

#include <cctype>
#include <stdexcept>

namespace tessara {

namespace {

// The popup shows the player's language; the log and the report keep the English text.
std::string Displayed(const std::string& message, const ErrorManager& manager) {
    struct Known {
        const char* text;
        const char* id;
    };
    // Messages are recognised by their full English text, so callers have to pass these constants
    // unchanged for the translation to be found.
    static const Known known[] = {
        {ErrorManager::_exceptionError, "error.exception"},
        {ErrorManager::_connectionErrorRestart, "error.connectionrestart"},
        {ErrorManager::_connectionErrorTryAgain, "error.connectiontryagain"},
        {ErrorManager::_adConnectionError, "error.adconnection"},
    };
    for (const Known& k : known)
        if (message == k.text) return LocalizationManager::Tr(k.id, message);
    // FacebookNotReachableError builds its message with the same function, so the two texts match
    // as long as socialNetworkDomain has not changed in between.
    if (message == manager.FbNotReachableError()) {
        // The translation has "{0}" where the domain goes.
        const std::string pattern = LocalizationManager::Tr("error.fbnotreachable", "");
        // A missing translation, or one without the placeholder, would lose the domain, so the
        // English message is shown instead.
        if (pattern.empty() || pattern.find("{0}") == std::string::npos) return message;
        std::string text = pattern;
        text.replace(text.find("{0}"), 3, manager.socialNetworkDomain);
        return text;
    }
    const std::string purchase = ErrorManager::_purchaseError;
    // rfind with position 0 tests only for a prefix. For "Purchase failed.\n\nCard declined" the
    // heading is translated and "Card declined" follows as it came.
    if (message.rfind(purchase, 0) == 0)
        return LocalizationManager::Tr("error.purchase", "Purchase failed.") + "\n\n" +
               message.substr(purchase.size());
    return message;
}

} // namespace

void ErrorManager::Init() {
    ReadConfig();
    LoadLog();
    auto* canvasObject = engine::GameObject::Create("ErrorCanvas", &transform());
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    // Above every scene's canvases and popups.
    canvas->sortOrder = 1000;
    canvasObject->AddComponent<engine::RectTransform>()->Stretch();
    // The canvas stays hidden until ShowError has a popup ready on it.
    canvasObject->SetActive(false);
    _errorCanvas = canvasObject;
}

void ErrorManager::Update() {
    engine::Engine& e = engine::Engine::Instance();
    if (e.config().developerMode && e.input().GetKeyDown(engine::Key::F12))
        throw std::runtime_error("Developer crash test: F12 raises an unexpected error");
}

// Zero means that no listener is registered. The test keeps a repeated enable from adding a second
// one, which would handle each exception twice.
void ErrorManager::OnEnable() {
    if (listener_ != 0) return;
    listener_ = engine::Log::AddListener([this](const engine::LogEntry& entry) {
        // Only exceptions pass, so the warnings this class writes itself do not come back as new
        // errors.
        if (entry.level != engine::LogLevel::Exception || handlingException_) return;
        // Showing the popup can itself fail; that must not come back here.
        handlingException_ = true;
        // Either branch logs the exception once: Error reaches LogError through ShowError, and the
        // other branch calls it directly.
        if (_showExceptionError)
            Error(entry.message, entry.stackTrace, _exceptionError, true, nullptr);
        else
            LogError(entry.message, entry.stackTrace);
        handlingException_ = false;
    });
}

// The listener holds a plain pointer to this object, so it has to be removed before the object
// goes away. Clearing the number lets the next OnEnable register again.
void ErrorManager::OnDisable() {
    if (listener_ != 0) engine::Log::RemoveListener(listener_);
    listener_ = 0;
}

// Every key is optional and checked for its type; a missing or wrongly typed one leaves the
// default from the header.
void ErrorManager::ReadConfig() {
    std::optional<engine::Json> json = engine::Engine::Instance().resources().LoadConfigJson(configName);
    if (!json || !json->is_object()) return;
    if (auto it = json->find("supportEmail"); it != json->end() && it->is_string())
        _supportEmail = it->get<std::string>();
    if (auto it = json->find("showExceptionError"); it != json->end() && it->is_boolean())
        _showExceptionError = it->get<bool>();
    if (auto it = json->find("socialNetworkDomain"); it != json->end() && it->is_string())
        socialNetworkDomain = it->get<std::string>();
}

// A missing, unreadable or empty file simply gives an empty log; only text that fails to parse is
// treated as damaged.
void ErrorManager::LoadLog() {
    engine::DataFolder& files = engine::Engine::Instance().files();
    _logInfo = {};
    if (!files.Exists(_logInfoPath)) return;
    std::optional<std::string> text = files.ReadText(_logInfoPath);
    if (!text || text->empty()) return;
    std::string error;
    if (std::optional<ErrorLogInfo> info = ErrorLogInfo::FromText(*text, &error)) {
        _logInfo = std::move(*info);
        return;
    }
    // A damaged log must not stop the game from starting: it is kept aside and a fresh log begins.
    files.WriteText(damagedLogPath, *text);
    engine::Log::Warning(std::string("The error log ") + _logInfoPath + " could not be read (" + error +
                         "); it was kept as " + damagedLogPath + " and a new log was started");
    // _logInfo is still empty here. Writing it out gives the next start a readable file, so the
    // same damage is not reported again.
    WriteLog();
}

// Writes the whole log each time. A failure gives only a warning, and the entries stay in memory
// for the next attempt.
void ErrorManager::WriteLog() {
    if (!engine::Engine::Instance().files().WriteText(_logInfoPath, _logInfo.ToText()))
        engine::Log::Warning(std::string("The error log could not be written to ") + _logInfoPath);
}

// The entry is saved at once, so it is already handed to the file before any popup appears or the
// player restarts.
void ErrorManager::LogError(const std::string& condition, const std::string& stackTrace) {
    engine::Engine& e = engine::Engine::Instance();
    ErrorLogEntry entry;
    entry.condition = condition;
    entry.stackTrace = stackTrace;
    entry.dateTime = e.clock().Now().Format("dd/MM/yyyy HH:mm:ss");
    entry.appVersion = e.platform().AppVersion();
    entry.operatingSystem = e.platform().OperatingSystem();
    entry.deviceModel = e.platform().DeviceModel();
    _logInfo.Add(std::move(entry));
    WriteLog();
}

// The entries stay in the log; only the flag changes, and HasErrorLog() is false until another
// error is added.
void ErrorManager::ErrorLogSent() {
    _logInfo._logSent = true;
    WriteLog();
}

// Creates the popup on first need and reuses it afterwards. Returns null if there is no canvas or
// the template does not give an ErrorPopup, so callers have to check.
ErrorPopup* ErrorManager::Popup() {
    if (ErrorPopup* popup = _errorPopup.Get()) return popup;
    engine::GameObject* canvas = _errorCanvas.Get();
    if (!canvas) return nullptr;
    engine::GameObject* object =
        engine::Engine::Instance().resources().Instantiate(ErrorPopup::Path, &canvas->transform());
    ErrorPopup* popup = object ? object->GetComponent<ErrorPopup>() : nullptr;
    if (!popup) {
        // An object without the ErrorPopup component is removed, or each further error would leave
        // another one under the canvas.
        if (object) engine::GameObject::Destroy(object);
        return nullptr;
    }
    popup->canvas = canvas;
    _errorPopup = popup;
    return popup;
}

void ErrorManager::Error(const std::string& condition, const std::string& stackTrace,
                         const std::string& message, bool forceRestart, std::function<void()> callback) {
    ShowError(condition, stackTrace, message, forceRestart, std::move(callback));
}

void ErrorManager::ShowError(const std::string& condition, const std::string& stackTrace,
                             const std::string& message, bool forceRestart, std::function<void()> callback) {
    // Logging comes before anything that concerns the popup, so the error is recorded even if
    // showing it fails.
    LogError(condition, stackTrace);
    const std::string report = fmt::format("{0}\n{1}\n", condition, stackTrace);
    // The report is captured by value because the player may tap the button long after the
    // caller's strings are gone. It holds the original condition and stack trace, not the
    // translated message.
    auto sendReport = [this, report] { SendErrorSupportEmail(report); };
    ErrorPopup* popup = Popup();
    if (!popup) {
        // Without the popup's template (a test world, a broken build) the error is still logged, and the
        // caller still hears that it was dealt with.
        engine::Log::Warning("The error popup is not available: " + condition);
        if (callback) callback();
        return;
    }
    const std::string shown = Displayed(message, *this);
    if (forceRestart)
        popup->InitAsForceRestartError(shown, sendReport, std::move(callback));
    else
        popup->InitAsTryAgainError(shown, sendReport, std::move(callback));
    if (engine::GameObject* canvas = _errorCanvas.Get()) canvas->SetActive(true);
}

// The one flag picks both the text and the popup's form, so a message that asks for a restart
// comes with the restart form.
void ErrorManager::ConnectionError(const std::string& condition, const std::string& stackTrace,
                                   bool forceRestart, std::function<void()> callback) {
    Error(condition, stackTrace, forceRestart ? _connectionErrorRestart : _connectionErrorTryAgain,
          forceRestart, std::move(callback));
}

std::string ErrorManager::FbNotReachableError() const {
    std::string domain = socialNetworkDomain;
    // The conversion to unsigned char is needed because std::tolower is undefined for negative
    // values, which a plain char can hold. A domain set as "Facebook.com" is shown as
    // "facebook.com".
    for (char& c : domain)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return "Cannot reach " + domain +
           ".\n\nPlease check your internet connection. Press OK to continue playing";
}

void ErrorManager::FacebookNotReachableError(const std::string& condition, const std::string& stackTrace,
                                             std::function<void()> callback) {
    Error(condition, stackTrace, FbNotReachableError(), false, std::move(callback));
}

void ErrorManager::AdConnectionError(const std::string& condition, const std::string& stackTrace) {
    Error(condition, stackTrace, _adConnectionError, false, nullptr);
}

// The reason must follow the unchanged prefix, because Displayed finds purchase errors by it.
void ErrorManager::PurchaseError(const std::string& condition, const std::string& stackTrace,
                                 const std::string& reason, std::function<void()> callback) {
    Error(condition, stackTrace, std::string(_purchaseError) + reason, false, std::move(callback));
}

// Works byte by byte in two passes. A real plus sign becomes "%2B" in the first, so each "+" left
// for the second stands for a space: "a+b c" turns into "a%2Bb+c" and then "a%2Bb%20c".
std::string ErrorManager::Escape(const std::string& text) {
    std::string form;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '*')
            form += static_cast<char>(c);
        else if (c == ' ')
            form += '+';
        else
            form += fmt::format("%{:02X}", c);
    }
    std::string out;
    for (char c : form)
        if (c == '+')
            out += "%20";
        else
            out += c;
    return out;
}

// Without a profile source an empty Profile is used, and the name and e-mail lines drop out.
std::string ErrorManager::DefaultBody() const {
    const engine::Platform& platform = engine::Engine::Instance().platform();
    const Profile profile = profileSource_ ? profileSource_() : Profile{};
    std::string body = fmt::format("\n\n\n\n\n\n\n\n________________________________\nVersion number: {0}\n"
                                   "Operating System: {1}\nDevice model: {2}\n",
                                   platform.AppVersion(), platform.OperatingSystem(), platform.DeviceModel());
    if (!profile.first_name.empty()) body += fmt::format("First Name: {0}\n", profile.first_name);
    if (!profile.last_name.empty()) body += fmt::format("Last Name: {0}\n", profile.last_name);
    if (!profile.email.empty()) body += fmt::format("Email: {0}\n", profile.email);
    return body;
}

// Subject and body are escaped separately, because a raw "&" or line break inside them would break
// up the address. The separators and the support address itself are added as they are.
std::string ErrorManager::SupportMailto(const std::string& error) const {
    std::string body = DefaultBody();
    if (!error.empty()) body += fmt::format("Error: {0}\n", error);
    return "mailto:" + _supportEmail + "?subject=" + Escape(supportSubject) + "&body=" + Escape(body);
}

bool ErrorManager::SendSupportEmail() {
    return engine::Engine::Instance().platform().OpenUrl(SupportMailto());
}

// The text passed in may be more than a stack trace: ShowError sends the condition and the trace,
// each on its own line, and both end up after "Error:" in the body.
bool ErrorManager::SendErrorSupportEmail(const std::string& stackTrace) {
    return engine::Engine::Instance().platform().OpenUrl(SupportMailto(stackTrace));
}

} // namespace tessara
