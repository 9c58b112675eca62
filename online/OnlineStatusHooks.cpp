/*
 * Forwards each notification or question to its hook after testing that the hook is set, because
 * calling an empty std::function throws.
 */
#include "online/OnlineStatusHooks.h"

#include "engine/Engine.h"

namespace tessara {

OnlineStatusHooks& OnlineStatusHooks::Current() {
    return engine::Engine::Instance().Slot<OnlineStatusHooks>();
}

void OnlineStatusHooks::BeginConnection() const {
    if (beginConnection) beginConnection();
}

void OnlineStatusHooks::ConnectionCompleted() const {
    if (connectionCompleted) connectionCompleted();
}

void OnlineStatusHooks::ConnectionFalied(const std::string& condition, const std::string& stackTrace) const {
    if (connectionFailed) connectionFailed(condition, stackTrace);
}

bool OnlineStatusHooks::HasLogToSend() const {
    return hasLogToSend && hasLogToSend();
}

std::string OnlineStatusHooks::LogInfo() const {
    return logInfo ? logInfo() : std::string();
}

void OnlineStatusHooks::ErrorLogSent() const {
    if (errorLogSent) errorLogSent();
}

// Without a login hook, `finished` is dropped uncalled and the answer is false, so a caller that
// gets false must carry on by itself.
bool OnlineStatusHooks::LaunchLogin(engine::Transform& screen, std::function<void()> finished) const {
    return launchLogin && launchLogin(screen, std::move(finished));
}

} // namespace tessara
