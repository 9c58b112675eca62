/*
 * Runs the login, the score upload and the leaderboard fetch as chains of callbacks, where each
 * step starts the next from its success answer. After the social login, the backend login and the
 * studio registration run side by side and meet at the link step; display name, avatar, download
 * and upload follow. The chains share one retry count, and a failure either repeats part of its
 * chain or closes it. Outcomes go out through events, the connection indicator and the stored
 * login callback. The chains use backend_ unchecked, so Init or SetBackend must run first.
 */
#include "online/PlayfabManager.h"

#include "online/ConnectionIndicator.h"
#include "online/ErrorManager.h"

#include "services/NotConfiguredBackend.h"

#include "infra/EventAggregator.h"
#include "infra/Messages.h"
#include "persistence/PlayerDataManager.h"

#include "engine/Engine.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"

#include <fmt/format.h>

#include <cctype>
#include <nlohmann/json.hpp>
#include <utility>

namespace tessara {

namespace {

// Where a failure was noticed, as the error log's stack-trace text.
std::string StackTrace(const char* where) {
    return std::string("at PlayfabManager.") + where;
}

engine::SettingsStore& Store() {
    return engine::Engine::Instance().settings();
}

// Does nothing when there is no indicator, so the chains also run without one. The function is
// called before this returns, which lets callers capture their arguments by reference.
void Indicate(const std::function<void(ConnectionIndicator&)>& fn) {
    if (ConnectionIndicator* indicator = ConnectionIndicator::Instance()) fn(*indicator);
}

ErrorManager* Errors() {
    return ErrorManager::Instance();
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

// Asks for up to 100 entries from the first position. All three leaderboards use this request; the
// friends one adds its own flag.
LeaderboardRequest Query(const std::string& stat) {
    LeaderboardRequest request;
    request.StatisticName = stat;
    request.MaxResultsCount = 100;
    request.StartPosition = 0;
    request.ShowAvatarUrl = true;
    request.ShowDisplayName = true;
    return request;
}

} // namespace

// Replaces any backend set earlier, so SetBackend has to come after this.
void PlayfabManager::Init() {
    backend_ = std::make_unique<NotConfiguredBackend>();
    ReadConfig();
}

void PlayfabManager::ReadConfig() {
    std::optional<engine::Json> json = engine::Engine::Instance().resources().LoadConfigJson("backend");
    // Without a usable config object the settings keep their present values. The same holds for a
    // single field that is absent or of another type.
    if (!json || !json->is_object()) return;
    if (auto it = json->find("titleId"); it != json->end() && it->is_string())
        titleId = it->get<std::string>();
    if (auto it = json->find("graphBaseUrl"); it != json->end() && it->is_string())
        graphBaseUrl = it->get<std::string>();
    // A negative number becomes 0, which makes the first failure final.
    if (auto it = json->find("maxNumberOfRetries"); it != json->end() && it->is_number_integer())
        maxNumberOfRetries = std::max(0, it->get<int>());
}

// A null argument installs NotConfiguredBackend, so backend_ never becomes null here.
void PlayfabManager::SetBackend(std::unique_ptr<GameBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<NotConfiguredBackend>();
}

// Several endings call this, with or without a popup on screen. Clearing the reference lets a
// second ending find nothing to destroy.
void PlayfabManager::CloseLoadingPopup() {
    if (engine::GameObject* popup = facebookLoadingPopup.Get()) engine::GameObject::Destroy(popup);
    facebookLoadingPopup.Reset();
}

// ---- Login ---------------------------------------------------------------------------------------

bool PlayfabManager::LaunchFBLogin() {
    // True means that an attempt was started, not that it is still running: StartFacebookLogin can
    // fail before it returns.
    if (!Store().HasKey(fbIdKey)) return false;
    StartFacebookLogin(nullptr);
    return true;
}

// The callback is taken by value because a retry passes _facebookloginCallback itself, which is
// copied before the member is assigned again.
void PlayfabManager::StartFacebookLogin(std::function<void(bool)> callback) {
    _facebookloginCallback = std::move(callback);
    Indicate([](ConnectionIndicator& i) { i.BeginConnection(); });
    if (!socialLogin_) {
        const std::string domain = Errors() ? Errors()->socialNetworkDomain : std::string("facebook.com");
        RechabilityErrorCallback("Failed to reach " + domain, StackTrace("StartFacebookLogin"));
        // With the id gone, the next LaunchFBLogin returns false instead of running into the same
        // error.
        Store().DeleteKey(fbIdKey);
        return;
    }
    // Both flags are cleared so that the link step waits for this attempt's two answers. Raising
    // attempt_ makes a late registration success from an earlier attempt count for nothing.
    backendLoggedIn_ = false;
    studioRegistered_ = false;
    ++attempt_;
    // Neither kind of provider failure is retried; the `unreachable` flag only chooses which
    // closing, and so which error, follows.
    socialLogin_->LogIn([this](const SocialProfile& profile) { OnSocialLogin(profile); },
                        [this](const std::string& condition, bool unreachable) {
                            if (unreachable)
                                RechabilityErrorCallback(condition, StackTrace("StartFacebookLogin"));
                            else
                                FacebookLoginError(condition, StackTrace("StartFacebookLogin"));
                        });
}

// A provider's login leads to the backend login and, through the studio server's registration of
// the player, to the link step.
void PlayfabManager::OnSocialLogin(const SocialProfile& profile) {
    // Taken before the backend login starts, because that login can fail and be retried inside the
    // call: attempt_ may then be 2 while this callback still belongs to attempt 1 and must not
    // register the player.
    const int attempt = attempt_;
    FacebookLoginSuccess();
    // A failed backend login may have started the next attempt already.
    if (attempt != attempt_) return;
    if (!studio_) {
        CloseLoginConnection("The studio server connection is not available", StackTrace("OnSocialLogin"));
        return;
    }
    studio_->RegisterOrUpdateIE(
        profile,
        [this, attempt] {
            if (attempt == attempt_) DBConnectionSuccess();
        },
        [this](const std::string& condition, const std::string& stackTrace) {
            CloseLoginConnection(condition, stackTrace);
        });
}

void PlayfabManager::FacebookLoginSuccess() {
    // Cleared before the request, since an answer given inside the call sets it to true.
    backendLoggedIn_ = false;
    PlayfabLoginWithFacebook();
    // Published once the provider has accepted the player; the backend may not have answered yet.
    Events::EventAggregator::Publish(Events::FacebookConnectMessage{});
}

void PlayfabManager::FacebookLoginError(const std::string& condition, const std::string& stackTrace) {
    CloseLoginConnection(condition, stackTrace);
}

void PlayfabManager::PlayfabLoginWithFacebook() {
    BackendLoginRequest request;
    request.TitleId = titleId;
    request.CreateAccount = true;
    // Requests the profile from which SuccessLogInWithFacebook reads the display name.
    request.GetPlayerProfile = true;
    request.GetUserAccountInfo = true;
    request.ShowDisplayName = true;
    backend_->LoginWithFacebook(
        request,
        [this](const std::optional<BackendLoginResult>& result) { SuccessLogInWithFacebook(result); },
        [this](const BackendError& e) {
            LoginErrorCallback(e.report, StackTrace("PlayfabLoginWithFacebook"));
        });
}

// An empty result counts as a failed login and uses up a retry. A result without a profile is
// accepted and leaves the known display name unchanged.
void PlayfabManager::SuccessLogInWithFacebook(const std::optional<BackendLoginResult>& result) {
    if (!result) {
        LoginErrorCallback("null response", StackTrace("SuccessLogInWithFacebook"));
        return;
    }
    if (result->PlayerProfile) playfab_displayName = result->PlayerProfile->DisplayName;
    playfab_id = result->PlayFabId;
    backendLoggedIn_ = true;
    if (studioRegistered_) LinkCustomID();
}

void PlayfabManager::DBConnectionSuccess() {
    studioRegistered_ = true;
    // The link needs the backend session; when the studio server answered first, the end of the
    // backend login goes on to it.
    if (backendLoggedIn_) LinkCustomID();
}

// Runs once both the backend login and the studio registration have succeeded, whichever came
// last. A failure here, or in the display name and avatar steps after it, restarts the whole
// login.
void PlayfabManager::LinkCustomID() {
    backend_->LinkCustomID(
        Store().GetString(fbIdKey), true, [this] { FacebookLinkSetDisplayNameAndAvatar(); },
        [this](const BackendError& e) { LoginErrorCallback(e.report, StackTrace("LinkCustomID")); });
}

void PlayfabManager::FacebookLinkSetDisplayNameAndAvatar() {
    const std::string middle = studio_ ? studio_->middle_name() : "";
    const std::string first = studio_ ? studio_->first_name() : "";
    const std::string last = studio_ ? studio_->last_name() : "";
    // "middle first last", without the spaces of parts the profile lacks.
    std::string name;
    // A space is added only once the name has some text: no middle part, first "Ann" and last
    // "Lee" give "Ann Lee". If all three are empty, the name is empty and UpdateDisplayName sends
    // just its suffix.
    for (const std::string* part : {&middle, &first, &last})
        if (!part->empty()) name += (name.empty() ? "" : " ") + *part;
    UpdateDisplayName(name);
}

// The name is cut before the suffix is added, so the text sent can be four characters longer than
// maxDisplayNameLength.
void PlayfabManager::UpdateDisplayName(const std::string& name) {
    std::string displayName = name.size() > static_cast<std::size_t>(maxDisplayNameLength)
                                  ? name.substr(0, maxDisplayNameLength)
                                  : name;
    // Both ends are included, so nameAlphabet must hold at least 36 characters.
    std::uniform_int_distribution<int> pick(0, 35);
    // Tells players with equal names apart. ShownName removes exactly four characters again, so
    // the two numbers must change together.
    for (int i = 0; i < 4; ++i)
        displayName += nameAlphabet[pick(random_)];
    backend_->UpdateUserTitleDisplayName(
        displayName, [this] { UpdatePlayerAvatar(studio_ ? studio_->fb_id() : std::string()); },
        [this](const BackendError& e) { LoginErrorCallback(e.report, StackTrace("UpdateDisplayName")); });
}

void PlayfabManager::UpdatePlayerAvatar(const std::string& fb_id) {
    backend_->UpdateAvatarUrl(
        graphBaseUrl + fb_id + "/picture?type=large&width=64&height=64", [this] { GetGameData(); },
        [this](const BackendError& e) { LoginErrorCallback(e.report, StackTrace("UpdatePlayerAvatar")); });
}

void PlayfabManager::GetGameData() {
    engine::Log::Info("Retrieving data");
    // A missing studio connection goes through the usual retries: with maxNumberOfRetries at 3 and
    // a fresh count, this method runs four times before the login is closed.
    if (!studio_) {
        GetDataErrorCallback("The studio server connection is not available", StackTrace("GetGameData"));
        return;
    }
    studio_->GetGameDataIE([this](bool skip) { GetPlayerStatistics(skip); },
                           [this](const std::string& condition, const std::string& stackTrace) {
                               GetDataErrorCallback(condition, stackTrace);
                           });
}

void PlayfabManager::GetPlayerStatistics(bool skip) {
    // The studio's download may order the backend's statistics to be ignored; the local high score
    // then goes to the upload unchanged.
    if (skip) {
        SyncPlayerData();
        return;
    }
    // The higher score wins: with 500 here, a backend value of 300 changes nothing, while 800
    // replaces the local score. Fewer than two statistics also leave it alone.
    backend_->GetPlayerStatistics(
        [this](const std::vector<StatisticValue>& statistics) {
            // The second statistic is the high score's.
            if (statistics.size() >= 2 && statistics[1].Value > PlayerDataManager::HighScore())
                PlayerDataManager::OverrideHighscore(statistics[1].Value, false);
            // Runs whether or not the score was replaced, so both servers receive the result of
            // the comparison.
            SyncPlayerData();
        },
        [this](const BackendError& e) { GetDataErrorCallback(e.report, StackTrace("GetPlayerStatistics")); });
}

void PlayfabManager::SyncPlayerData() {
    if (!studio_) {
        SyncDataErrorCallback("The studio server connection is not available", StackTrace("SyncPlayerData"));
        return;
    }
    studio_->UpdateGameData([this] { SyncPlayerStatistics(); },
                            [this](const std::string& condition, const std::string& stackTrace) {
                                SyncDataErrorCallback(condition, stackTrace);
                            });
}

// Second half of the upload. A failure goes back to SyncPlayerData, so the studio upload is
// repeated as well.
void PlayfabManager::SyncPlayerStatistics() {
    backend_->UpdatePlayerStatistics(
        {{statisticName, PlayerDataManager::HighScore()}}, [this] { AllDataSynced(); },
        [this](const BackendError& e) {
            SyncDataErrorCallback(e.report, StackTrace("SyncPlayerStatistics"));
        });
}

void PlayfabManager::AllDataSynced() {
    // The sync has just uploaded the score, so GetLeaderboardInfo need not repeat an earlier
    // failed upload.
    _lastUploadFailed = false;
    _retryCount = 0;
    ConnectionSuccess.Invoke();
    // The member is emptied before the call, so the callback can start a new login and store its
    // own callback without losing it.
    if (auto callback = std::exchange(_facebookloginCallback, nullptr)) callback(true);
    CloseLoadingPopup();
    Indicate([](ConnectionIndicator& i) { i.ConnectionCompleted(); });
}

// ---- Upload --------------------------------------------------------------------------------------

void PlayfabManager::UpdateGameData(std::function<void()> successCallback,
                                    std::function<void()> failCallback) {
    Indicate([](ConnectionIndicator& i) { i.BeginConnection(); });
    // Holds copies of both callbacks, because the answer may come after this method has returned
    // and a retry has to pass them on again.
    auto fail = [this, successCallback, failCallback](const std::string& condition,
                                                      const std::string& stack) {
        UpdateDataErrorCallback(condition, stack, successCallback, failCallback);
    };
    if (!studio_) {
        fail("The studio server connection is not available", StackTrace("UpdateGameData"));
        return;
    }
    // The statistics are sent only after the studio has accepted its data, and successCallback
    // runs only after both. A failure of either goes through `fail`, which repeats both.
    studio_->UpdateGameData(
        [this, successCallback, fail] {
            backend_->UpdatePlayerStatistics(
                {{statisticName, PlayerDataManager::HighScore()}},
                [this, successCallback] {
                    engine::Log::Info("Update data success");
                    _lastUploadFailed = false;
                    Indicate([](ConnectionIndicator& i) { i.ConnectionCompleted(); });
                    if (successCallback) successCallback();
                },
                [fail](const BackendError& e) { fail(e.report, StackTrace("UpdatePlayerStatistics")); });
        },
        fail);
}

// ---- Leaderboards --------------------------------------------------------------------------------

void PlayfabManager::GetLeaderboardInfo() {
    // A score that failed to upload is sent first, so that the leaderboards can include it. The
    // upload clears the flag before it calls back, so the second entry passes this test and does
    // not loop.
    if (_lastUploadFailed) {
        UpdateGameData([this] { GetLeaderboardInfo(); },
                       [this] {
                           CloseLeaderboardConnection("Unable to Update playerData",
                                                      StackTrace("GetLeaderboardInfo"));
                       });
        return;
    }
    Indicate([](ConnectionIndicator& i) { i.BeginConnection(); });
    // The requests are nested so that ProcessLeaderboardToShow runs only when all three lists have
    // been replaced. If one fails, the retry starts again from the first.
    GetLeaderboard(statisticName, [this](const std::vector<PlayerLeaderboardEntry>& top) {
        leaderboardTop100 = top;
        GetLeaderboardAroundPlayer(statisticName, [this](const std::vector<PlayerLeaderboardEntry>& around) {
            aroundPlayerLeaderboardEntries = around;
            GetFriendLeaderboardAroundPlayer(statisticName,
                                             [this](const std::vector<PlayerLeaderboardEntry>& friends) {
                                                 aroundPlayerFriendLeaderboardEntries = friends;
                                                 ProcessLeaderboardToShow();
                                             });
        });
    });
}

// `cb` is for success only. A failure goes to LeaderboardErrorCallback, which ends this chain and
// may start a new one; the two methods below work the same way.
void PlayfabManager::GetLeaderboard(const std::string& stat,
                                    std::function<void(const std::vector<PlayerLeaderboardEntry>&)> cb) {
    backend_->GetLeaderboard(Query(stat), std::move(cb), [this](const BackendError& e) {
        LeaderboardErrorCallback(e.report, StackTrace("GetLeaderboard"));
    });
}

void PlayfabManager::GetLeaderboardAroundPlayer(
    const std::string& stat, std::function<void(const std::vector<PlayerLeaderboardEntry>&)> cb) {
    backend_->GetLeaderboardAroundPlayer(Query(stat), std::move(cb), [this](const BackendError& e) {
        LeaderboardErrorCallback(e.report, StackTrace("GetLeaderboardAroundPlayer"));
    });
}

void PlayfabManager::GetFriendLeaderboardAroundPlayer(
    const std::string& stat, std::function<void(const std::vector<PlayerLeaderboardEntry>&)> cb) {
    LeaderboardRequest request = Query(stat);
    request.IncludeFacebookFriends = true;
    backend_->GetFriendLeaderboardAroundPlayer(request, std::move(cb), [this](const BackendError& e) {
        LeaderboardErrorCallback(e.report, StackTrace("GetFriendLeaderboardAroundPlayer"));
    });
}

void PlayfabManager::ProcessLeaderboardToShow() {
    auto cache = [this](const std::vector<PlayerLeaderboardEntry>& list, bool findOwn) {
        for (const PlayerLeaderboardEntry& entry : list) {
            if (entry.AvatarUrl.empty()) continue;
            const std::vector<std::string> parts = Split(entry.AvatarUrl, '/');
            // The fourth part serves as the file name. A shorter address gives an empty name,
            // which SaveImage refuses to write.
            SaveAvatarPics(entry.AvatarUrl, parts.size() > 3 ? parts[3] : std::string());
            if (findOwn && entry.PlayFabId == playfab_id) userLeaderboardEntry = entry;
        }
    };
    cache(leaderboardTop100, false);
    cache(aroundPlayerFriendLeaderboardEntries, false);
    // The player's own entry is looked for only in the list around the player; the other two calls
    // just fetch pictures.
    cache(aroundPlayerLeaderboardEntries, true);
    // The picture downloads have only been started; nothing here waits for them, so listeners must
    // cope with pictures that arrive later.
    LeaderboardRetrieved();
}

void PlayfabManager::LeaderboardRetrieved() {
    _retryCount = 0;
    CloseLoadingPopup();
    GetLeaderboardSuccess.Invoke();
    Indicate([](ConnectionIndicator& i) { i.ConnectionCompleted(); });
}

// ---- Failures ------------------------------------------------------------------------------------

bool PlayfabManager::Retry(const std::string& firstLine, const std::string& condition,
                           const char* retryLine) {
    // With a limit of 3, three failures in a row return true and log 1/3, 2/3 and 3/3, and the
    // fourth returns false. The caller must then close its chain, which sets the count back to 0.
    if (_retryCount >= maxNumberOfRetries) return false;
    ++_retryCount;
    // The texts are format strings known only at run time, so their placeholders must match the
    // arguments given here. The condition is passed as an argument, so braces inside it are not
    // read as placeholders.
    engine::Log::Info(fmt::format(fmt::runtime(firstLine), condition));
    engine::Log::Info(fmt::format(fmt::runtime(retryLine), _retryCount, maxNumberOfRetries));
    return true;
}

void PlayfabManager::LoginErrorCallback(const std::string& condition, const std::string& stackTrace) {
    // The whole login is repeated with the same stored callback, so the waiting caller hears
    // nothing about the failed attempt.
    if (Retry("Login failed: {0}", condition, "Retrying login {0}/{1}"))
        StartFacebookLogin(_facebookloginCallback);
    else
        CloseLoginConnection(condition, stackTrace);
}

void PlayfabManager::GetDataErrorCallback(const std::string& condition, const std::string& stackTrace) {
    // Repeats from the download only; the login, link, name and avatar steps are already done.
    if (Retry("Get player data failed: {0}", condition, "Retrying {0}/{1}"))
        GetGameData();
    else
        CloseLoginConnection(condition, stackTrace);
}

void PlayfabManager::SyncDataErrorCallback(const std::string& condition, const std::string& stackTrace) {
    if (Retry("Synch data failed: {0}", condition, "Retrying {0}/{1}"))
        SyncPlayerData();
    else
        CloseLoginConnection(condition, stackTrace);
}

void PlayfabManager::UpdateDataErrorCallback(const std::string& condition, const std::string& stackTrace,
                                             std::function<void()> successCallback,
                                             std::function<void()> failCallback) {
    if (Retry("Update player statistics failed: {0}", condition, "Retrying {0}/{1}")) {
        UpdateGameData(std::move(successCallback), std::move(failCallback));
        return;
    }
    engine::Log::Info("Error: " + condition);
    // Makes the next GetLeaderboardInfo upload the score before it asks for the lists.
    _lastUploadFailed = true;
    // Reset before failCallback runs, because that callback may start another chain, which needs
    // its full number of retries.
    _retryCount = 0;
    Indicate([&](ConnectionIndicator& i) { i.ConnectionFalied(condition, stackTrace); });
    if (failCallback) failCallback();
}

void PlayfabManager::LeaderboardErrorCallback(const std::string& condition, const std::string& stackTrace) {
    // Goes back through GetLeaderboardInfo, so all three lists are requested again.
    if (Retry("Retrieved leaderboard failed: {0}", condition, "Retrying get leaderboard {0}/{1}"))
        GetLeaderboardInfo();
    else
        CloseLeaderboardConnection(condition, stackTrace);
}

void PlayfabManager::CloseLoginConnection(const std::string& condition, const std::string& stackTrace) {
    _retryCount = 0;
    ConnectionFailed.Invoke();
    CloseLoadingPopup();
    if (ErrorManager* errors = Errors())
        errors->ConnectionError(condition, stackTrace, false, [this] {
            // The waiting caller gets its answer through the error manager's callback, not
            // directly from this method. Taking the callback out of the member means it is
            // answered once, even if two errors carry this lambda.
            if (auto callback = std::exchange(_facebookloginCallback, nullptr)) callback(false);
        });
    Indicate([&](ConnectionIndicator& i) { i.ConnectionFalied(condition, stackTrace); });
}

// Ends a login like CloseLoginConnection, but reports an unreachable social network to both the
// error manager and the indicator.
void PlayfabManager::RechabilityErrorCallback(const std::string& condition, const std::string& stackTrace) {
    _retryCount = 0;
    ConnectionFailed.Invoke();
    CloseLoadingPopup();
    if (ErrorManager* errors = Errors())
        errors->FacebookNotReachableError(condition, stackTrace, [this] {
            if (auto callback = std::exchange(_facebookloginCallback, nullptr)) callback(false);
        });
    Indicate([&](ConnectionIndicator& i) { i.FacebookNotReachable(condition, stackTrace); });
}

// Passes no callback to the error manager: a failed leaderboard fetch must not answer a caller who
// is waiting for a login.
void PlayfabManager::CloseLeaderboardConnection(const std::string& condition, const std::string& stackTrace) {
    _retryCount = 0;
    GetLeaderboardFailed.Invoke();
    CloseLoadingPopup();
    engine::Log::Info("Error: " + condition);
    if (ErrorManager* errors = Errors()) errors->ConnectionError(condition, stackTrace, false, nullptr);
    Indicate([&](ConnectionIndicator& i) { i.ConnectionFalied(condition, stackTrace); });
}

// ---- Unlink, notifications, push ---------------------------------------------------------------

void PlayfabManager::UnlinkFbAccount() {
    // Removes the link on this device only; no request goes to the backend or the studio. Without
    // the key, LaunchFBLogin starts nothing.
    Store().DeleteKey(fbIdKey);
    // Otherwise the next leaderboard fetch would first repeat an upload left over from before the
    // unlink.
    _lastUploadFailed = false;
    _retryCount = 0;
    DisconnectionSuccess.Invoke();
    CloseLoadingPopup();
}

// Undoes the suffix from UpdateDisplayName: "Ann7k2q" gives "Ann". A name of four characters or
// fewer has nothing in front of the suffix and gives an empty string.
std::string PlayfabManager::ShownName(const std::string& displayName) {
    return displayName.size() <= 4 ? std::string() : displayName.substr(0, displayName.size() - 4);
}

// Notifies the friends whom the player has just overtaken. With a previous score of 100 and a
// current one of 300, a friend at 200 is told, while friends at exactly 100 or 300 are not.
// Friends' scores are those of the last leaderboard fetch.
void PlayfabManager::CheckFriendsToNotify() {
    const int previous = PlayerDataManager::PreviousHighScore();
    const int current = PlayerDataManager::HighScore();
    for (const PlayerLeaderboardEntry& entry : aroundPlayerFriendLeaderboardEntries)
        if (previous < entry.StatValue && entry.StatValue < current) SendNotificationToUser(entry.PlayFabId);
    // Closes the range, so a second call without a new high score notifies nobody.
    PlayerDataManager::SetPreviousHighScore(current);
}

void PlayfabManager::SendNotificationToUser(const std::string& otherUserPlayfabID) {
    CloudScriptRequest request;
    request.FunctionName = cloudScriptFunction;
    nlohmann::ordered_json parameter;
    parameter["username"] = ShownName(playfab_displayName);
    parameter["beatenPlayerID"] = otherUserPlayfabID;
    request.FunctionParameter = parameter.dump();
    // The function name is copied into the callback because `request` is local and may be gone
    // when the answer comes.
    backend_->ExecuteCloudScript(
        request,
        [name = request.FunctionName](const CloudScriptResult& result) {
            for (const std::string& line : result.Logs)
                engine::Log::Info(line);
            // A script that was reached but failed still arrives through this success callback,
            // with its error inside the result.
            if (result.Error)
                engine::Log::Info(fmt::format(
                    "There was error in the Cloud Script function {0}:\n Error Code: {1}\n Message: {2}",
                    name, result.Error->Error, result.Error->Message));
        },
        nullptr);
}

void PlayfabManager::RegisterForPush() {
    engine::Log::Info("RegisterForPush with pushToken " + pushToken);
    // Needs the device token and a player id, which SuccessLogInWithFacebook sets, so a call made
    // before the first login sends no request.
    if (pushToken.empty() || playfab_id.empty()) return;
    PushRegistrationRequest request;
    request.DeviceToken = pushToken;
    request.SendPushNotificationConfirmation = true;
    request.ConfirmationMessage = "Push notifications registered successfully";
    backend_->AndroidDevicePushNotificationRegistration(
        request,
        [] {
            // Written only if the key is absent, so a stored 0 is not turned back into 1 by a
            // later registration.
            if (!Store().HasKey(notificationsKey)) Store().SetInt(notificationsKey, 1);
        },
        [](const BackendError& e) { engine::Log::Info("PlayFab: api error: " + e.report); });
}

// ---- Avatars -------------------------------------------------------------------------------------

bool PlayfabManager::IsSafeAvatarName(const std::string& name) {
    // "." and ".." would pass the character test below but name folders, so they are refused here.
    if (name.empty() || name.size() > 128 || name == "." || name == "..") return false;
    // The character is unsigned because std::isalnum is undefined for negative values other than
    // EOF. Slashes, backslashes and colons are refused, so the name cannot lead out of its folder.
    for (unsigned char c : name)
        if (!(std::isalnum(c) || c == '-' || c == '_' || c == '.')) return false;
    return true;
}

std::optional<std::string> PlayfabManager::AvatarFileFor(const std::string& url) const {
    const std::vector<std::string> parts = Split(url, '/');
    if (parts.size() <= 3 || !IsSafeAvatarName(parts[3])) return std::nullopt;
    return avatarPath + "/" + parts[3];
}

void PlayfabManager::SaveAvatarPics(const std::string& url, const std::string& filename) {
    if (url.empty()) return;
    for (const std::string& known : _avatarUrlList)
        if (known == url) return;
    // Recorded before the download starts, so a player who appears in several of the lists is
    // fetched once.
    _avatarUrlList.push_back(url);
    DownloadImage(url, avatarPath, filename);
}

void PlayfabManager::DownloadImage(const std::string& url, const std::string& pathToSaveImage,
                                   const std::string& fileName) {
    if (url.empty()) return;
    if (!webGet_) {
        engine::Log::Info(url);
        engine::Log::Info("Error: no web access is set up for avatar pictures");
        return;
    }
    // The answer can come after this component has been destroyed, so the callback holds a
    // reference it can test instead of `this`.
    engine::Ref<PlayfabManager> self = this;
    webGet_(url, [self, url, pathToSaveImage, fileName](const std::string& error, std::string bytes) {
        PlayfabManager* manager = self.Get();
        if (!manager) return;
        if (!error.empty()) {
            engine::Log::Info(url);
            engine::Log::Info("Error: " + error);
            return;
        }
        manager->SaveImage(pathToSaveImage, bytes, fileName);
    });
}

void PlayfabManager::SaveImage(const std::string& path, const std::string& imageBytes,
                               const std::string& fileName) {
    engine::DataFolder& files = engine::Engine::Instance().files();
    // The folder is taken inside the data folder (an absolute one must already lie in it); the file
    // name comes from an outside address and must be a plain name.
    std::string folder = path;
    const std::string& root = files.root();
    // With a root of "/data", the path "/data/avatars" becomes "avatars". The added slash keeps
    // "/database" from matching. An absolute path elsewhere stays as it is and is left to the
    // folder check below.
    if (!folder.empty() && folder.front() == '/') {
        if (folder.rfind(root + "/", 0) == 0) folder = folder.substr(root.size() + 1);
    }
    std::string target = folder + "/" + fileName;
    // This copy with backslashes is only for the log; the file is written under `target`.
    std::string shown = target;
    for (char& c : shown)
        if (c == '/') c = '\\';
    // The order matters: WriteText comes last, so a refused file name or folder stops the write
    // before it is tried.
    if (!IsSafeAvatarName(fileName) || !engine::DataFolder::IsSafeName(folder) ||
        !files.WriteText(target, imageBytes)) {
        engine::Log::Warning("Failed To Save Data to: " + shown);
        // Only a bad file name has its own message; a refused folder is reported as a failed
        // write.
        engine::Log::Warning(std::string("Error: ") + (IsSafeAvatarName(fileName)
                                                           ? "the file could not be written"
                                                           : "the file name is not a plain name"));
    }
}

} // namespace tessara
