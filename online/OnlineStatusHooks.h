#pragma once
// What the studio connection and the version screen tell the rest of the online side, as plain
// callbacks: the connection indicator (begin, completed, failed), the error reporter's log (is there
// one to send, its JSON text, it was sent) and the backend session's automatic login. Whoever owns
// those sets the hooks when it starts; an unset hook does nothing (answers false or empty), so the
// studio connection works on its own. One set per engine.

#include <functional>
#include <string>

namespace engine {
class Transform;
}

namespace tessara {

struct OnlineStatusHooks {
    std::function<void()> beginConnection;
    std::function<void()> connectionCompleted;
    std::function<void(const std::string& condition, const std::string& stackTrace)> connectionFailed;

    std::function<bool()> hasLogToSend;
    std::function<std::string()> logInfo;
    std::function<void()> errorLogSent;

    // Starts the backend login once the version check passed; its loading popup goes under `screen`
    // (the version screen). Returns true when a login runs; it then calls `finished` once, on success
    // or failure.
    std::function<bool(engine::Transform& screen, std::function<void()> finished)> launchLogin;

    // The hooks of the running engine.
    static OnlineStatusHooks& Current();

    void BeginConnection() const;
    void ConnectionCompleted() const;
    void ConnectionFalied(const std::string& condition, const std::string& stackTrace) const;
    bool HasLogToSend() const;
    std::string LogInfo() const;
    void ErrorLogSent() const;
    bool LaunchLogin(engine::Transform& screen, std::function<void()> finished) const;
};

} // namespace tessara
