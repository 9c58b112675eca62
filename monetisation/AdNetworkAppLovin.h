#pragma once
// The mediation network's adapter: its banner (with the banner loaded and failed notifications and a
// retry after a failure), interstitials and rewarded videos, each with an optional request when none is
// ready. The mediation network is preferred when the connection is fast.

#include "monetisation/AdNetworkBase.h"

namespace tessara {

class AdsManager;

class AdNetworkAppLovin : public AdNetworkBase {
public:
    AdNetworkAppLovin(AdNetworkService& network, AdsManager& owner);

    void Init();
    // Per frame: the banner's retry after a failed load.
    void Tick(float deltaSeconds);

    bool IsBannerLoaded() const { return bannerLoaded_; }
    bool IsBannerShowing() const { return bannerShowing_; }
    void ShowBanner();
    void HideBanner();
    void MarkBannerHidden() { bannerShowing_ = false; }

    // Whether an ad is ready; with `request`, one is requested when none is (and none is loading).
    bool HasInterstitial(bool request);
    void ShowInterstitial();
    bool HasRewarded(bool request);
    void ShowRewarded();

private:
    void LoadBanner();
    void LoadFullScreen(AdKind kind);

    AdsManager& owner_;
    bool bannerLoaded_ = false;
    bool bannerShowing_ = false;
    bool bannerLoading_ = false;
    // Counts down to the next banner load after a failure; negative: none is due.
    float bannerRetryIn_ = -1;
    bool interstitialLoading_ = false;
    bool rewardedLoading_ = false;
};

} // namespace tessara
