#pragma once
// A game backend that lives on the device: a handful of players with scores, a few of them the
// player's friends, answering every call at once. The developer option --fake-backend plays against
// it so the leaderboard screens can be looked at, and tests script it: a call can be made to fail a
// number of times, and every call is recorded with its request.

#include "services/GameBackend.h"

#include <map>
#include <string>
#include <vector>

namespace tessara {

class LocalDemoBackend : public GameBackend {
public:
    struct Player {
        std::string id;
        std::string displayName; // with the 4 random characters at its end
        int score = 0;
        std::string avatarUrl;
        bool isFriend = false;
    };

    // The logged-in player's backend id.
    static constexpr const char* playerId = "DEMO0001";

    // `players` replaces the built-in sample (the logged-in player is added when missing).
    LocalDemoBackend();
    explicit LocalDemoBackend(std::vector<Player> players);

    std::vector<Player>& players() { return players_; }
    // The next `times` calls of the operation (its name, e.g. "GetLeaderboard") fail with `report`.
    void FailNext(const std::string& operation, int times, const std::string& report = "service unavailable");
    // The login answers without a body the next `times` times.
    void AnswerLoginWithoutBody(int times) { emptyLogins_ = times; }
    // Every call so far, as "Operation" or "Operation(detail)".
    const std::vector<std::string>& calls() const { return calls_; }
    int CallCount(const std::string& operation) const;
    void ClearCalls() { calls_.clear(); }

    // The last requests seen (for asserting on what the session asks).
    BackendLoginRequest lastLogin;
    std::vector<LeaderboardRequest> leaderboardRequests;
    std::vector<CloudScriptRequest> cloudScripts;
    std::vector<PushRegistrationRequest> pushRegistrations;
    std::string linkedCustomId;
    std::string displayName;
    std::string avatarUrl;
    std::vector<StatisticValue> statistics;
    // What GetPlayerStatistics answers (by default: a first statistic and the player's high score).
    std::vector<StatisticValue> storedStatistics;
    CloudScriptResult cloudScriptAnswer;

    void LoginWithFacebook(const BackendLoginRequest& request,
                           ResultCallback<std::optional<BackendLoginResult>> onResult,
                           ErrorCallback onError) override;
    void LinkCustomID(const std::string& customId, bool forceLink, DoneCallback onDone,
                      ErrorCallback onError) override;
    void UpdateUserTitleDisplayName(const std::string& name, DoneCallback onDone,
                                    ErrorCallback onError) override;
    void UpdateAvatarUrl(const std::string& imageUrl, DoneCallback onDone, ErrorCallback onError) override;
    void GetPlayerStatistics(ResultCallback<std::vector<StatisticValue>> onResult,
                             ErrorCallback onError) override;
    void UpdatePlayerStatistics(const std::vector<StatisticValue>& values, DoneCallback onDone,
                                ErrorCallback onError) override;
    void GetLeaderboard(const LeaderboardRequest& request,
                        ResultCallback<std::vector<PlayerLeaderboardEntry>> onResult,
                        ErrorCallback onError) override;
    void GetLeaderboardAroundPlayer(const LeaderboardRequest& request,
                                    ResultCallback<std::vector<PlayerLeaderboardEntry>> onResult,
                                    ErrorCallback onError) override;
    void GetFriendLeaderboardAroundPlayer(const LeaderboardRequest& request,
                                          ResultCallback<std::vector<PlayerLeaderboardEntry>> onResult,
                                          ErrorCallback onError) override;
    void ExecuteCloudScript(const CloudScriptRequest& request, ResultCallback<CloudScriptResult> onResult,
                            ErrorCallback onError) override;
    void AndroidDevicePushNotificationRegistration(const PushRegistrationRequest& request,
                                                   DoneCallback onDone, ErrorCallback onError) override;

private:
    // Records the call; true when it is scripted to fail (the error has then been answered).
    bool Fails(const std::string& operation, const ErrorCallback& onError, const std::string& detail = {});
    Player& Self();
    // Every player (or only the friends and the player) by score, best first, ranked from 0.
    std::vector<PlayerLeaderboardEntry> Ranked(bool friendsOnly) const;

    std::vector<Player> players_;
    std::map<std::string, std::pair<int, std::string>> failures_;
    std::vector<std::string> calls_;
    int emptyLogins_ = 0;
};

} // namespace tessara
