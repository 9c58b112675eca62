/*
 * Answers backend calls when no backend is set up. The methods ignore their request and success
 * callback and hand their own name to Fail, which builds a BackendError through Error and gives it
 * to the caller's onError. Nothing is stored, queued or retried, so the calls can come in any
 * order and a repeated call gets the same answer.
 */
#include "services/NotConfiguredBackend.h"

namespace tessara {

namespace {
// Runs the callback synchronously, so the caller hears the failure before its own call has
// returned. State that the callback relies on has to be in place before the backend method is
// called.
void Fail(const GameBackend::ErrorCallback& onError, const char* operation) {
    // An empty std::function throws when it is called, so a caller that passes no error callback
    // simply hears nothing.
    if (onError) onError(NotConfiguredBackend::Error(operation));
}
} // namespace

// Pairs the fixed message with a longer text that names the call, for example "GetLeaderboard: The
// game backend is not configured (no backend title ...)". The first part stays the same for every
// operation, so it can be compared with errorMessage.
BackendError NotConfiguredBackend::Error(const char* operation) {
    // The operation is wrapped in a std::string first because two plain C strings cannot be joined
    // with +.
    return {errorMessage, std::string(operation) + ": " + errorMessage +
                              " (no backend title and client settings are set up for this build)"};
}

void NotConfiguredBackend::LoginWithFacebook(const BackendLoginRequest&,
                                             ResultCallback<std::optional<BackendLoginResult>>,
                                             ErrorCallback onError) {
    Fail(onError, "LoginWithFacebook");
}
void NotConfiguredBackend::LinkCustomID(const std::string&, bool, DoneCallback, ErrorCallback onError) {
    Fail(onError, "LinkCustomID");
}
void NotConfiguredBackend::UpdateUserTitleDisplayName(const std::string&, DoneCallback,
                                                      ErrorCallback onError) {
    Fail(onError, "UpdateUserTitleDisplayName");
}
void NotConfiguredBackend::UpdateAvatarUrl(const std::string&, DoneCallback, ErrorCallback onError) {
    Fail(onError, "UpdateAvatarUrl");
}
void NotConfiguredBackend::GetPlayerStatistics(ResultCallback<std::vector<StatisticValue>>,
                                               ErrorCallback onError) {
    Fail(onError, "GetPlayerStatistics");
}
void NotConfiguredBackend::UpdatePlayerStatistics(const std::vector<StatisticValue>&, DoneCallback,
                                                  ErrorCallback onError) {
    Fail(onError, "UpdatePlayerStatistics");
}
void NotConfiguredBackend::GetLeaderboard(const LeaderboardRequest&,
                                          ResultCallback<std::vector<PlayerLeaderboardEntry>>,
                                          ErrorCallback onError) {
    Fail(onError, "GetLeaderboard");
}
void NotConfiguredBackend::GetLeaderboardAroundPlayer(const LeaderboardRequest&,
                                                      ResultCallback<std::vector<PlayerLeaderboardEntry>>,
                                                      ErrorCallback onError) {
    Fail(onError, "GetLeaderboardAroundPlayer");
}
void NotConfiguredBackend::GetFriendLeaderboardAroundPlayer(
    const LeaderboardRequest&, ResultCallback<std::vector<PlayerLeaderboardEntry>>, ErrorCallback onError) {
    Fail(onError, "GetFriendLeaderboardAroundPlayer");
}
void NotConfiguredBackend::ExecuteCloudScript(const CloudScriptRequest&, ResultCallback<CloudScriptResult>,
                                              ErrorCallback onError) {
    Fail(onError, "ExecuteCloudScript");
}
void NotConfiguredBackend::AndroidDevicePushNotificationRegistration(const PushRegistrationRequest&,
                                                                     DoneCallback, ErrorCallback onError) {
    Fail(onError, "AndroidDevicePushNotificationRegistration");
}

} // namespace tessara
