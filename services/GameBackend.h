#pragma once
// The online game backend as the backend session uses it: login with the social-network identity,
// the custom id link, the display name and avatar, statistics, the three leaderboards, the cloud
// script and push registration. Every operation answers once, on the main thread, with its result
// or with an error. Implementations: NotConfiguredBackend (the default: no backend is set up, every
// call answers an error), LocalDemoBackend (a backend on the device with a few players, for looking at
// the screens) and the scripted fakes of the tests.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tessara {

// A failed call: the service's short message and its full error report.
struct BackendError {
    std::string errorMessage;
    std::string report;
};

struct BackendPlayerProfile {
    std::string PlayerId;
    std::string DisplayName;
    std::string AvatarUrl;
};

struct BackendLoginRequest {
    std::string TitleId;
    bool CreateAccount = true;
    bool GetPlayerProfile = true;
    bool GetUserAccountInfo = true;
    bool ShowDisplayName = true;
};

struct BackendLoginResult {
    std::string PlayFabId;
    // Present when the request asked for the profile.
    std::optional<BackendPlayerProfile> PlayerProfile;
};

struct StatisticValue {
    std::string StatisticName;
    int Value = 0;
    bool operator==(const StatisticValue&) const = default;
};

// One row of a leaderboard. "Position" is the 0-based rank.
struct PlayerLeaderboardEntry {
    std::string PlayFabId;
    std::string DisplayName;
    int Position = 0;
    int StatValue = 0;
    // The profile's avatar address (empty when the profile has none).
    std::string AvatarUrl;
};

struct LeaderboardRequest {
    std::string StatisticName;
    int MaxResultsCount = 100;
    int StartPosition = 0;
    bool IncludeFacebookFriends = false;
    bool ShowAvatarUrl = true;
    bool ShowDisplayName = true;
};

struct CloudScriptRequest {
    std::string FunctionName;
    // The parameter object as JSON text.
    std::string FunctionParameter;
};

struct CloudScriptResult {
    struct ScriptError {
        std::string Error;
        std::string Message;
    };
    std::vector<std::string> Logs;
    std::optional<ScriptError> Error;
};

struct PushRegistrationRequest {
    std::string DeviceToken;
    bool SendPushNotificationConfirmation = true;
    std::string ConfirmationMessage;
};

class GameBackend {
public:
    using ErrorCallback = std::function<void(const BackendError&)>;
    using DoneCallback = std::function<void()>;
    template <class T>
    using ResultCallback = std::function<void(const T&)>;

    virtual ~GameBackend() = default;

    // A result of nullopt is an answer without a body.
    virtual void LoginWithFacebook(const BackendLoginRequest& request,
                                   ResultCallback<std::optional<BackendLoginResult>> onResult,
                                   ErrorCallback onError) = 0;
    virtual void LinkCustomID(const std::string& customId, bool forceLink, DoneCallback onDone,
                              ErrorCallback onError) = 0;
    virtual void UpdateUserTitleDisplayName(const std::string& displayName, DoneCallback onDone,
                                            ErrorCallback onError) = 0;
    virtual void UpdateAvatarUrl(const std::string& imageUrl, DoneCallback onDone, ErrorCallback onError) = 0;
    virtual void GetPlayerStatistics(ResultCallback<std::vector<StatisticValue>> onResult,
                                     ErrorCallback onError) = 0;
    virtual void UpdatePlayerStatistics(const std::vector<StatisticValue>& statistics, DoneCallback onDone,
                                        ErrorCallback onError) = 0;
    virtual void GetLeaderboard(const LeaderboardRequest& request,
                                ResultCallback<std::vector<PlayerLeaderboardEntry>> onResult,
                                ErrorCallback onError) = 0;
    virtual void GetLeaderboardAroundPlayer(const LeaderboardRequest& request,
                                            ResultCallback<std::vector<PlayerLeaderboardEntry>> onResult,
                                            ErrorCallback onError) = 0;
    virtual void
    GetFriendLeaderboardAroundPlayer(const LeaderboardRequest& request,
                                     ResultCallback<std::vector<PlayerLeaderboardEntry>> onResult,
                                     ErrorCallback onError) = 0;
    // `onError` may be empty: the caller ignores failures.
    virtual void ExecuteCloudScript(const CloudScriptRequest& request,
                                    ResultCallback<CloudScriptResult> onResult, ErrorCallback onError) = 0;
    virtual void AndroidDevicePushNotificationRegistration(const PushRegistrationRequest& request,
                                                           DoneCallback onDone, ErrorCallback onError) = 0;
};

} // namespace tessara
