#pragma once
// The one session with the online game backend. It logs the player in with the social-network
// identity, links that identity as the backend custom id, gives the player a display name and an
// avatar, brings the high score and game data in line with the studio server and the backend
// statistic "highestScore2", fetches the three leaderboards of the leaderboard screen, caches avatar
// pictures in the "avatars" folder, registers for push notifications and asks the backend to notify
// friends whose score was beaten. Every network step reports to the connection indicator, and final
// failures to the error reporter.
//
// Retries: a failed step is tried again from its chain's restart point while the one retry counter is
// below maxNumberOfRetries (so three attempts in all, counted across every step and chain); only the
// end of a chain sets the counter back to 0.
//
// The game has no social-network login provider: without one, StartFacebookLogin ends at once with the
// cannot-reach message and forgets a stored link. The backend is NotConfiguredBackend unless another
// is set. Both, and the studio connection, are set by the application's wiring.

#include "online/StudioConnection.h"

#include "services/GameBackend.h"
#include "services/SocialLogin.h"

#include "infra/Singleton.h"

#include "engine/scene/Event.h"
#include "engine/scene/GameObject.h"

#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace tessara {

class PlayfabManager : public Singleton<PlayfabManager> {
public:
    static constexpr const char* statisticName = "highestScore2";
    static constexpr const char* fbIdKey = "fb_id";
    static constexpr const char* notificationsKey = "Notifications";
    static constexpr const char* cloudScriptFunction = "scoreBeatenNotification";
    static constexpr int maxDisplayNameLength = 21;
    static constexpr const char* nameAlphabet = "abcdefghijklmnopqrstuvwxyz0123456789";

    // A web GET for avatar pictures: calls back once with an error text (empty on success) and the bytes.
    using WebGet = std::function<void(const std::string& url,
                                      std::function<void(const std::string& error, std::string bytes)>)>;

    int maxNumberOfRetries = 2;
    int _retryCount = 0;
    std::string avatarPath = "avatars";
    std::string playfab_id;
    std::string playfab_displayName;
    bool _lastUploadFailed = false;
    std::vector<PlayerLeaderboardEntry> leaderboardTop100;
    std::vector<PlayerLeaderboardEntry> aroundPlayerLeaderboardEntries;
    std::vector<PlayerLeaderboardEntry> aroundPlayerFriendLeaderboardEntries;
    std::optional<PlayerLeaderboardEntry> userLeaderboardEntry;
    // The loading popup's object, placed by the caller of an operation; destroyed here when the
    // operation ends.
    engine::Ref<engine::GameObject> facebookLoadingPopup;
    std::function<void(bool)> _facebookloginCallback;
    std::vector<std::string> _avatarUrlList;
    std::string pushToken;
    // The backend title id of the client settings and the social network's picture service.
    std::string titleId;
    std::string graphBaseUrl = "https://graph.facebook.com/";

    engine::Event<> ConnectionSuccess;
    engine::Event<> ConnectionFailed;
    engine::Event<> DisconnectionSuccess;
    engine::Event<> GetLeaderboardSuccess;
    engine::Event<> GetLeaderboardFailed;

    // --- Wiring ----------------------------------------------------------------------------------
    void SetBackend(std::unique_ptr<GameBackend> backend);
    GameBackend& backend() { return *backend_; }
    // Null: no provider (the game as shipped).
    void SetSocialLogin(std::unique_ptr<SocialLogin> login) { socialLogin_ = std::move(login); }
    // Not owned; must outlive its use here (the studio connection is a process-wide object). Null: none.
    void SetStudioConnection(StudioConnection* connection) { studio_ = connection; }
    StudioConnection* studioConnection() const { return studio_; }
    void SetWebGet(WebGet get) { webGet_ = std::move(get); }
    void SeedNames(unsigned seed) { random_.seed(seed); }

    // --- Operations ------------------------------------------------------------------------------
    bool IsLoggedIn() const { return false; }
    bool LaunchFBLogin();
    void StartFacebookLogin(std::function<void(bool)> callback = nullptr);
    void FacebookLoginSuccess();
    void FacebookLoginError(const std::string& condition, const std::string& stackTrace);
    void DBConnectionSuccess();
    void UpdateGameData(std::function<void()> successCallback, std::function<void()> failCallback);
    void GetLeaderboardInfo();
    void GetLeaderboard(const std::string& stat,
                        std::function<void(const std::vector<PlayerLeaderboardEntry>&)> cb);
    void GetLeaderboardAroundPlayer(const std::string& stat,
                                    std::function<void(const std::vector<PlayerLeaderboardEntry>&)> cb);
    void GetFriendLeaderboardAroundPlayer(const std::string& stat,
                                          std::function<void(const std::vector<PlayerLeaderboardEntry>&)> cb);
    void UnlinkFbAccount();
    void CheckFriendsToNotify();
    void SendNotificationToUser(const std::string& otherUserPlayfabID);
    void RegisterForPush();
    void SaveAvatarPics(const std::string& url, const std::string& filename);
    void DownloadImage(const std::string& url, const std::string& pathToSaveImage,
                       const std::string& fileName);
    void SaveImage(const std::string& path, const std::string& imageBytes, const std::string& fileName);

    // The name as rows and notifications show it: without its 4 random characters.
    static std::string ShownName(const std::string& displayName);
    // The cached picture of an avatar address: avatarPath + "/" + the address's fourth "/"-separated
    // part, or nullopt when that part is no plain file name (it could otherwise leave the folder).
    std::optional<std::string> AvatarFileFor(const std::string& url) const;
    static bool IsSafeAvatarName(const std::string& name);

protected:
    void Init() override;

private:
    // The login sequence, in order.
    void PlayfabLoginWithFacebook();
    void SuccessLogInWithFacebook(const std::optional<BackendLoginResult>& result);
    void LinkCustomID();
    void FacebookLinkSetDisplayNameAndAvatar();
    void UpdateDisplayName(const std::string& name);
    void UpdatePlayerAvatar(const std::string& fb_id);
    void GetGameData();
    void GetPlayerStatistics(bool skip);
    void SyncPlayerData();
    void SyncPlayerStatistics();
    void AllDataSynced();
    void ProcessLeaderboardToShow();
    void LeaderboardRetrieved();

    // The retry rule: true when the caller restarts its chain (the counter was raised and logged).
    bool Retry(const std::string& firstLine, const std::string& condition, const char* retryLine);
    void LoginErrorCallback(const std::string& condition, const std::string& stackTrace);
    void GetDataErrorCallback(const std::string& condition, const std::string& stackTrace);
    void SyncDataErrorCallback(const std::string& condition, const std::string& stackTrace);
    void UpdateDataErrorCallback(const std::string& condition, const std::string& stackTrace,
                                 std::function<void()> successCallback, std::function<void()> failCallback);
    void LeaderboardErrorCallback(const std::string& condition, const std::string& stackTrace);
    void CloseLoginConnection(const std::string& condition, const std::string& stackTrace);
    void RechabilityErrorCallback(const std::string& condition, const std::string& stackTrace);
    void CloseLeaderboardConnection(const std::string& condition, const std::string& stackTrace);
    void CloseLoadingPopup();
    void OnSocialLogin(const SocialProfile& profile);
    void ReadConfig();

    std::unique_ptr<GameBackend> backend_;
    std::unique_ptr<SocialLogin> socialLogin_;
    StudioConnection* studio_ = nullptr;
    WebGet webGet_;
    std::mt19937 random_{std::random_device{}()};
    // The link step needs both the backend login and the studio registration, in whichever order they end.
    bool backendLoggedIn_ = false;
    bool studioRegistered_ = false;
    // Counts login starts: a retry starts a new attempt, and the steps of an older one stop.
    int attempt_ = 0;
};

} // namespace tessara
