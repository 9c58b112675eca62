/*
 * Stands in for a real GameBackend, so code written against that interface runs unchanged and
 * takes its ordinary error path. The overrides leave the request and success callback unnamed
 * because only onError is used. The class has no data members, so one call cannot influence the
 * next.
 */
#pragma once
// The backend of a game that has no backend set up: every call answers at once with an error that
// says so. Nothing pretends to have reached a service.

#include "services/GameBackend.h"

namespace tessara {

class NotConfiguredBackend : public GameBackend {
public:
    // Public, so that other code can recognise this failure by its text instead of repeating the
    // wording.
    static constexpr const char* errorMessage = "The game backend is not configured";

    void LoginWithFacebook(const BackendLoginRequest&, ResultCallback<std::optional<BackendLoginResult>>,
                           ErrorCallback onError) override;
    void LinkCustomID(const std::string&, bool, DoneCallback, ErrorCallback onError) override;
    void UpdateUserTitleDisplayName(const std::string&, DoneCallback, ErrorCallback onError) override;
    void UpdateAvatarUrl(const std::string&, DoneCallback, ErrorCallback onError) override;
    void GetPlayerStatistics(ResultCallback<std::vector<StatisticValue>>, ErrorCallback onError) override;
    void UpdatePlayerStatistics(const std::vector<StatisticValue>&, DoneCallback,
                                ErrorCallback onError) override;
    void GetLeaderboard(const LeaderboardRequest&, ResultCallback<std::vector<PlayerLeaderboardEntry>>,
                        ErrorCallback onError) override;
    void GetLeaderboardAroundPlayer(const LeaderboardRequest&,
                                    ResultCallback<std::vector<PlayerLeaderboardEntry>>,
                                    ErrorCallback onError) override;
    void GetFriendLeaderboardAroundPlayer(const LeaderboardRequest&,
                                          ResultCallback<std::vector<PlayerLeaderboardEntry>>,
                                          ErrorCallback onError) override;
    void ExecuteCloudScript(const CloudScriptRequest&, ResultCallback<CloudScriptResult>,
                            ErrorCallback onError) override;
    void AndroidDevicePushNotificationRegistration(const PushRegistrationRequest&, DoneCallback,
                                                   ErrorCallback onError) override;

    // Builds the error without reporting it. It is static, so the same error can be had without a
    // backend object; `operation` must be a non-null C string, since it is turned into a
    // std::string.
    static BackendError Error(const char* operation);
};

} // namespace tessara
