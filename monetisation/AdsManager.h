#pragma once
// Shows the advertisements: a banner and a rectangle (MREC), interstitials between moments of play,
// rewarded videos that grant something, and app-open ads when the player comes back to the game. Two
// networks serve them: the primary one through AdNetworkAdmob and the mediation network through
// AdNetworkAppLovin, preferred when the ping is fast. Pacing comes from AdsRemoteSettings; the
// settings-store flag "RemoveAds" stops everything but rewarded videos. One instance lives for the run.
//
// Times (InterstitialTimer, AppOpenTimer) are seconds of unscaled time since the start.

#include "infra/Singleton.h"
#include "monetisation/AdsConfig.h"
#include "monetisation/AdsRemoteSettings.h"

#include "engine/anim/Routine.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tessara {

class AdNetworkAdmob;
class AdNetworkAppLovin;
class AdNetworkService;
class PingService;
class RemoteConfig;

class AdsManager : public Singleton<AdsManager> {
public:
    using Placement = std::vector<std::string>;

    AdsManager();
    ~AdsManager() override;

    AdsConfig config;
    AdsRemoteSettings settings;
    // While set, app-open ads are not shown (the purchase screens hold it around a purchase).
    bool Canshowad = false;
    // The device takes several fingers at once (phones): the hidden toast watches for them.
    bool multiTouchSupported = false;

    std::function<void()> OnRewardCompleted;
    std::function<void()> OnMaxBannerLoaded;
    std::function<void()> OnMaxBannerFailed;
    static inline std::function<void()> OnAdmobInitSuccess;
    static inline std::function<void()> OnApplovinInitSuccess;

    int InterstitialCount = 0;
    double InterstitialTimer = 0;
    int RewardedCount = 0;
    double AppOpenTimer = 3;
    double NextAppOpenDelay = 5;
    // Device memory in GB, computed once; negative until then.
    double RamSize = -1;

    // Tests: the networks and the ping to use instead of the house ones. Call before
    // Initialize_AdNetworks; the objects must outlive the manager.
    void UseServices(AdNetworkService* primary, AdNetworkService* mediation, PingService* ping);

    void Initialize_AdNetworks();
    // The start-up sequence has run to its end.
    bool StartUpDone() const { return startUpDone_; }

    void ShowBanner();
    void HideBanner();
    void DestroyBanner();
    void ShowMREC();
    void HideMREC();
    void DestroyMREC();
    void RepositionMREC(AdPosition newPos);
    void HideAllBanners();
    void ResumeAllBanners();

    bool HasInterstitial() const;
    bool ReadyForNextInterstitial() const;
    bool HasRewarded() const;
    void ShowInterstitial(const Placement& placementName = {});
    void ShowInterstitial_Static(const Placement& placementName = {});
    void ShowRewarded(std::function<void()> UserReward, const Placement& placementName = {});
    void ExtendInterstitialTime();
    void ResetInterstitialTime();
    void ShowAppOpen();
    void ExtendAppOpenTime();
    void SetAppOpenAutoShow(bool value);
    std::string RateUsLink() const;

    // Device memory in GB: ceiling(MB / 102.4) / 10, computed once.
    double DeviceMemoryGB();
    // Seconds of unscaled time since the start.
    static double Now();

    AdNetworkAdmob* Admob() const { return admob_.get(); }
    AdNetworkAppLovin* AppLovin() const { return appLovin_.get(); }
    // The placement names of the latest request, as the analytics reports get them.
    const Placement& CurrentPlacement() const { return placement_; }
    // The main-thread side of a reward: runs OnRewardCompleted.
    void GrantReward();

protected:
    void Init() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine StartUp();
    // The shared first steps of both interstitial shows: the count (which may postpone app-open ads)
    // and the pacing; answers whether the show goes on to the ping check.
    bool BeginInterstitial(const Placement& placementName);
    // Pings; reports whether the connection is good enough for the mediation network, or does not
    // report at all (too slow, or no answer before the time-out, which shows a toast).
    engine::Routine PingCheck(std::function<void(bool good)> report);
    void StartMediation();
    void MakeHouseServices();
    void LoadSettings();

    AdNetworkService* primary_ = nullptr;
    AdNetworkService* mediation_ = nullptr;
    PingService* ping_ = nullptr;
    std::unique_ptr<PingService> ownPing_;
    std::unique_ptr<RemoteConfig> remoteConfig_;
    std::unique_ptr<AdNetworkAdmob> admob_;
    std::unique_ptr<AdNetworkAppLovin> appLovin_;
    Placement placement_;
    bool started_ = false;
    bool startUpDone_ = false;
    bool settingsLoaded_ = false;
    // A banner was asked for and not hidden since: the mediation banner may take its place.
    bool bannerWanted_ = false;
    bool maxBannerWasActive_ = false;
};

} // namespace tessara
