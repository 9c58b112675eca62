#pragma once
// The primary ad network's adapter: banner, rectangle (MREC), interstitial, rewarded and app-open ads,
// each from its id list (a failed load moves on to the next id), with the log lines of each ad's life.
// Every answer of the network is handled on the main thread through the dispatcher.

#include "monetisation/AdImpressionData.h"
#include "monetisation/AdNetworkBase.h"

#include <functional>
#include <string>
#include <vector>

namespace tessara {

class AdsManager;

class AdNetworkAdmob : public AdNetworkBase {
public:
    AdNetworkAdmob(AdNetworkService& network, AdsManager& owner);

    int bannerIndex = 0, mrecIndex = 0, interIndex = 0, rewardIndex = 0, appOpenIndex = 0;
    bool BannerStatus = false, BannerWasActive = false, MrecStatus = false, MrecWasActive = false;
    bool LoadingAppOpen = false, ShowAppOpenOnLoad = false, m_IsShowingAppOpenAd = false;
    bool logGA_ILRD = false;
    // Seconds; negative: the banner is not reloaded.
    float BannerRefreshTime = -1;
    float BannerTimer = 0;
    AdImpressionData bannerImp, mrecImp, interImp, rewardedImp, appOpenImp;

    void Init();
    // Per frame: the banner's refresh.
    void Tick(float deltaSeconds);

    void ShowBanner();
    void HideBanner();
    void DestroyBanner();
    void ShowMREC();
    void HideMREC();
    void DestroyMREC();

    bool HasInterstitial() const;
    void RequestInterstitial();
    void ShowInterstitial();
    bool HasRewarded() const;
    void RequestRewarded();
    void ShowRewarded();
    bool HasAppOpen() const;
    void RequestAppOpen();
    void ShowAppOpen();

private:
    void RequestBanner();
    void RequestMrec();
    void LoadNextAppOpen();
    std::string UnitFor(AdKind kind, int index) const;
    void RevenueReport(long long valueMicros, const AdImpressionData& impression) const;
    AdNetworkService::ShowEvents ViewEvents(const AdImpressionData* impression) const;

    AdsManager& owner_;
    // Whether an ad object of the kind exists (loaded or shown), for the "Destroying ..." lines and
    // for showing a hidden view again.
    bool bannerView_ = false, mrecView_ = false;
    bool interLoaded_ = false, rewardLoaded_ = false, appOpenLoaded_ = false;
};

} // namespace tessara
