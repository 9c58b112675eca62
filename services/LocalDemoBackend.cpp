/*
 * Answers the game's backend calls in memory, from a list of players that includes the logged-in
 * one. An operation first goes through Fails, which logs the call and may answer with a scripted
 * error; after that it changes state and answers success, all before the method returns. Name,
 * picture and score updates are written into the player's own row, so the next leaderboard call
 * shows them. Login, leaderboard, cloud script and push requests are recorded ahead of the failure
 * check, so the requests of failed calls can be inspected too.
 */
#include "services/LocalDemoBackend.h"

#include <algorithm>

namespace tessara {

namespace {

std::vector<LocalDemoBackend::Player> SamplePlayers() {
    // Avatar addresses in the picture service's form: the player's id is their fourth part.
    auto avatar = [](const std::string& id) {
        return "https://graph.facebook.com/" + id + "/picture?type=large&width=64&height=64";
    };
    // Listed best score first, with two edge cases for the screens: P1007 has no picture and P1015
    // has a score of 0. Six of the fifteen are friends.
    std::vector<LocalDemoBackend::Player> players = {
        {"P1001", "Mira Okafor k3x9", 48210, avatar("1001"), true},
        {"P1002", "Jonas Lindqvist a8b2", 41760, avatar("1002"), false},
        {"P1003", "Aiko Tanabe q0z1", 39905, avatar("1003"), true},
        {"P1004", "Lucas Ferreira m2m2", 33120, avatar("1004"), false},
        {"P1005", "Zara Haddad c7d1", 30480, avatar("1005"), true},
        {"P1006", "Tomasz Wrobel p9p0", 27215, avatar("1006"), false},
        {"P1007", "Ines Carvalho t4r4", 25040, "", false},
        {"P1008", "Oskar Brandt x1x1", 21990, avatar("1008"), true},
        {"P1009", "Leila Nasser y5u6", 18375, avatar("1009"), false},
        {"P1010", "Henrik Dahl f3f3", 15100, avatar("1010"), false},
        {"P1011", "Sofia Marin w8w8", 12840, avatar("1011"), true},
        {"P1012", "Kwame Mensah j2k3", 9960, avatar("1012"), false},
        {"P1013", "Nadia Petrova e6e6", 7420, avatar("1013"), false},
        {"P1014", "Ravi Iyer h0h0", 4210, avatar("1014"), false},
        {"P1015", "Ella Novak s9s9", 0, avatar("1015"), true},
    };
    return players;
}

} // namespace

LocalDemoBackend::LocalDemoBackend() : LocalDemoBackend(SamplePlayers()) {}

LocalDemoBackend::LocalDemoBackend(std::vector<Player> players) : players_(std::move(players)) {
    // Called for its side effect: it appends the player's row if the list lacks one, so rankings
    // contain the player from the start.
    Self();
}

// The reference points into players_ and goes stale once that vector grows. A player removed
// through players() is added again here, with score 0 and no name.
LocalDemoBackend::Player& LocalDemoBackend::Self() {
    for (Player& p : players_)
        if (p.id == playerId) return p;
    players_.push_back({playerId, "", 0, "", false});
    return players_.back();
}

void LocalDemoBackend::FailNext(const std::string& operation, int times, const std::string& report) {
    // Replaces an earlier script instead of adding to it: 3 followed by 1 leaves one failure, and
    // 0 cancels.
    failures_[operation] = {times, report};
}

int LocalDemoBackend::CallCount(const std::string& operation) const {
    return static_cast<int>(std::count_if(calls_.begin(), calls_.end(), [&](const std::string& call) {
        // The opening bracket keeps "GetLeaderboard" from also counting
        // "GetLeaderboardAroundPlayer(...)". Failed calls count as well, since Fails logs them
        // first.
        return call == operation || call.rfind(operation + "(", 0) == 0;
    }));
}

bool LocalDemoBackend::Fails(const std::string& operation, const ErrorCallback& onError,
                             const std::string& detail) {
    calls_.push_back(detail.empty() ? operation : operation + "(" + detail + ")");
    auto it = failures_.find(operation);
    if (it == failures_.end() || it->second.first <= 0) return false;
    // Counted down before onError runs, so a retry made inside the callback sees the new count:
    // with one failure scripted, that retry goes through.
    --it->second.first;
    if (onError) onError({"ServiceUnavailable", it->second.second});
    return true;
}

std::vector<PlayerLeaderboardEntry> LocalDemoBackend::Ranked(bool friendsOnly) const {
    std::vector<const Player*> chosen;
    for (const Player& p : players_)
        if (!friendsOnly || p.isFriend || p.id == playerId) chosen.push_back(&p);
    // Equal scores keep their list order. In the sample the player is appended last with 0 points
    // and so ranks behind P1015, at position 15. Positions count within the chosen rows, so the
    // friends' list has its own numbering.
    std::stable_sort(chosen.begin(), chosen.end(),
                     [](const Player* a, const Player* b) { return a->score > b->score; });
    std::vector<PlayerLeaderboardEntry> rows;
    for (std::size_t i = 0; i < chosen.size(); ++i)
        rows.push_back({chosen[i]->id, chosen[i]->displayName, static_cast<int>(i), chosen[i]->score,
                        chosen[i]->avatarUrl});
    return rows;
}

void LocalDemoBackend::LoginWithFacebook(const BackendLoginRequest& request,
                                         ResultCallback<std::optional<BackendLoginResult>> onResult,
                                         ErrorCallback onError) {
    lastLogin = request;
    if (Fails("LoginWithFacebook", onError)) return;
    // Checked after Fails, so a login scripted to fail does not use up an empty answer. The
    // missing body arrives through onResult and not as an error.
    if (emptyLogins_ > 0) {
        --emptyLogins_;
        if (onResult) onResult(std::nullopt);
        return;
    }
    BackendLoginResult result;
    result.PlayFabId = playerId;
    if (request.GetPlayerProfile)
        result.PlayerProfile = BackendPlayerProfile{playerId, Self().displayName, ""};
    if (onResult) onResult(result);
}

// The force flag is ignored: a later link replaces the earlier id either way.
void LocalDemoBackend::LinkCustomID(const std::string& customId, bool, DoneCallback onDone,
                                    ErrorCallback onError) {
    if (Fails("LinkCustomID", onError, customId)) return;
    linkedCustomId = customId;
    if (onDone) onDone();
}

void LocalDemoBackend::UpdateUserTitleDisplayName(const std::string& name, DoneCallback onDone,
                                                  ErrorCallback onError) {
    if (Fails("UpdateUserTitleDisplayName", onError, name)) return;
    displayName = name;
    Self().displayName = name;
    if (onDone) onDone();
}

void LocalDemoBackend::UpdateAvatarUrl(const std::string& imageUrl, DoneCallback onDone,
                                       ErrorCallback onError) {
    if (Fails("UpdateAvatarUrl", onError, imageUrl)) return;
    avatarUrl = imageUrl;
    Self().avatarUrl = imageUrl;
    if (onDone) onDone();
}

void LocalDemoBackend::GetPlayerStatistics(ResultCallback<std::vector<StatisticValue>> onResult,
                                           ErrorCallback onError) {
    if (Fails("GetPlayerStatistics", onError)) return;
    if (onResult) onResult(storedStatistics);
}

void LocalDemoBackend::UpdatePlayerStatistics(const std::vector<StatisticValue>& values, DoneCallback onDone,
                                              ErrorCallback onError) {
    std::string detail;
    for (const StatisticValue& v : values)
        detail += (detail.empty() ? "" : ",") + v.StatisticName + "=" + std::to_string(v.Value);
    if (Fails("UpdatePlayerStatistics", onError, detail)) return;
    // Replaces the set sent before and leaves storedStatistics alone, so GetPlayerStatistics does
    // not reflect an update.
    statistics = values;
    // The score is overwritten, not kept at its maximum, so a lower value moves the player down
    // the ranking.
    for (const StatisticValue& v : values)
        if (v.StatisticName == "highestScore2") Self().score = v.Value;
    if (onDone) onDone();
}

void LocalDemoBackend::GetLeaderboard(const LeaderboardRequest& request,
                                      ResultCallback<std::vector<PlayerLeaderboardEntry>> onResult,
                                      ErrorCallback onError) {
    leaderboardRequests.push_back(request);
    if (Fails("GetLeaderboard", onError, request.StatisticName)) return;
    std::vector<PlayerLeaderboardEntry> rows = Ranked(false);
    // A negative start counts as 0 and one past the end gives an empty page. With 16 rows, start
    // 10 and a maximum of 10, rows 10 to 15 remain and keep their positions from the full ranking.
    const auto start = static_cast<std::size_t>(std::max(0, request.StartPosition));
    rows.erase(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(std::min(start, rows.size())));
    if (rows.size() > static_cast<std::size_t>(request.MaxResultsCount)) rows.resize(request.MaxResultsCount);
    if (onResult) onResult(rows);
}

void LocalDemoBackend::GetLeaderboardAroundPlayer(
    const LeaderboardRequest& request, ResultCallback<std::vector<PlayerLeaderboardEntry>> onResult,
    ErrorCallback onError) {
    leaderboardRequests.push_back(request);
    if (Fails("GetLeaderboardAroundPlayer", onError, request.StatisticName)) return;
    std::vector<PlayerLeaderboardEntry> rows = Ranked(false);
    // A window of MaxResultsCount rows with the player in its middle.
    std::size_t own = 0;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].PlayFabId == playerId) own = i;
    const std::size_t count = static_cast<std::size_t>(std::max(1, request.MaxResultsCount));
    // The comparison comes first because the subtraction is unsigned and would wrap near the top.
    // With a count of 5, a player at index 1 gets rows 0 to 4.
    std::size_t first = own > count / 2 ? own - count / 2 : 0;
    // Near the bottom the window slides up to stay full: 16 rows, a count of 5 and the player at
    // 15 give a first row of 13, moved to 11. With fewer rows than the count, all are returned.
    if (first + count > rows.size()) first = rows.size() > count ? rows.size() - count : 0;
    std::vector<PlayerLeaderboardEntry> window(
        rows.begin() + static_cast<std::ptrdiff_t>(first),
        rows.begin() + static_cast<std::ptrdiff_t>(std::min(rows.size(), first + count)));
    if (onResult) onResult(window);
}

void LocalDemoBackend::GetFriendLeaderboardAroundPlayer(
    const LeaderboardRequest& request, ResultCallback<std::vector<PlayerLeaderboardEntry>> onResult,
    ErrorCallback onError) {
    leaderboardRequests.push_back(request);
    if (Fails("GetFriendLeaderboardAroundPlayer", onError, request.StatisticName)) return;
    // The start position and maximum of the request are not applied: the whole friends' ranking is
    // the answer.
    if (onResult) onResult(Ranked(true));
}

void LocalDemoBackend::ExecuteCloudScript(const CloudScriptRequest& request,
                                          ResultCallback<CloudScriptResult> onResult, ErrorCallback onError) {
    cloudScripts.push_back(request);
    if (Fails("ExecuteCloudScript", onError, request.FunctionName)) return;
    // The same prepared answer is given whichever function is named; set cloudScriptAnswer before
    // the call.
    if (onResult) onResult(cloudScriptAnswer);
}

void LocalDemoBackend::AndroidDevicePushNotificationRegistration(const PushRegistrationRequest& request,
                                                                 DoneCallback onDone, ErrorCallback onError) {
    pushRegistrations.push_back(request);
    if (Fails("AndroidDevicePushNotificationRegistration", onError)) return;
    if (onDone) onDone();
}

} // namespace tessara
