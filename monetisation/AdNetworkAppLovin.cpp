/*
 * Runs the mediation network's banner, interstitial and rewarded ads, one unit of each. Init's
 * callback starts the first loads; after that a loading flag for each ad keeps requests from
 * overlapping. A failed banner load is retried by a countdown in Tick, while full-screen ads are
 * loaded again after a show ends or when a caller asks for one and none is ready. Results are
 * handled on the main thread through the queue.
 */
#include "monetisation/AdNetworkAppLovin.h"

#include "monetisation/AdsManager.h"

#include "engine/platform/Log.h"

namespace tessara {

AdNetworkAppLovin::AdNetworkAppLovin(AdNetworkService& network, AdsManager& owner)
    : AdNetworkBase(network), owner_(owner) {}

void AdNetworkAppLovin::Init() {
    // The SDK key is configuration; it is never written to the log.
    engine::Log::Info("Starting the mediation network");
    network().Initialize(Posted([this] {
        isInitialized = true;
        network().SetPosition(AdKind::Banner, owner_.config.MaxBannerPos, 0, 0);
        LoadBanner();
        LoadFullScreen(AdKind::Interstitial);
        LoadFullScreen(AdKind::Rewarded);
        if (AdsManager::OnApplovinInitSuccess) AdsManager::OnApplovinInitSuccess();
    }));
}

void AdNetworkAppLovin::LoadBanner() {
    if (owner_.config.MaxBanner.empty() || bannerLoading_) return;
    bannerLoading_ = true;
    // Stops the countdown in Tick while this load is under way.
    bannerRetryIn_ = -1;
    network().Load(AdKind::Banner, owner_.config.MaxBanner,
                   [this, life = Life()](const AdNetworkService::LoadResult& result) {
                       PostTo(life, [this, result] {
                           bannerLoading_ = false;
                           bannerLoaded_ = result.loaded;
                           if (result.loaded) {
                               if (owner_.OnMaxBannerLoaded) owner_.OnMaxBannerLoaded();
                               return;
                           }
                           engine::Log::Warning("Mediation banner failed to load: " + result.error);
                           // A retry time of 10 with frames of 0.5 seconds loads again on the 20th
                           // Tick. Zero loads on the next Tick, and a negative value means no
                           // retry.
                           bannerRetryIn_ = static_cast<float>(owner_.settings.MaxBannerRetryTime);
                           if (owner_.OnMaxBannerFailed) owner_.OnMaxBannerFailed();
                       });
                   });
}

void AdNetworkAppLovin::Tick(float deltaSeconds) {
    if (bannerRetryIn_ < 0) return;
    bannerRetryIn_ -= deltaSeconds;
    if (bannerRetryIn_ <= 0) LoadBanner();
}

void AdNetworkAppLovin::ShowBanner() {
    // A call made before the banner has loaded is dropped, not remembered. OnMaxBannerLoaded tells
    // the owner when a new call can succeed.
    if (!isInitialized || !bannerLoaded_) return;
    bannerShowing_ = true;
    network().Show(AdKind::Banner, {});
}

void AdNetworkAppLovin::HideBanner() {
    network().Hide(AdKind::Banner);
    bannerShowing_ = false;
}

// Any kind other than Rewarded is treated as an interstitial. The flag is set before Load and
// cleared by the posted answer, whether the load succeeded or not, so later requests can go
// through.
void AdNetworkAppLovin::LoadFullScreen(AdKind kind) {
    const bool rewarded = kind == AdKind::Rewarded;
    const std::string& unit = rewarded ? owner_.config.MaxRewarded : owner_.config.MaxInterstitial;
    bool& loading = rewarded ? rewardedLoading_ : interstitialLoading_;
    if (unit.empty() || loading) return;
    loading = true;
    network().Load(kind, unit, [this, life = Life(), rewarded](const AdNetworkService::LoadResult& result) {
        PostTo(life, [this, result, rewarded] {
            (rewarded ? rewardedLoading_ : interstitialLoading_) = false;
            // No retry is scheduled here; the next HasInterstitial or HasRewarded call with
            // `request` set starts another load.
            if (!result.loaded)
                engine::Log::Warning(std::string("Mediation ") + (rewarded ? "rewarded" : "interstitial") +
                                     " ad failed to load: " + result.error);
        });
    });
}

// The answer is the state before any request, so a call that starts a load still returns false.
bool AdNetworkAppLovin::HasInterstitial(bool request) {
    if (!isInitialized) return false;
    const bool ready = network().IsReady(AdKind::Interstitial);
    if (!ready && request) LoadFullScreen(AdKind::Interstitial);
    return ready;
}

bool AdNetworkAppLovin::HasRewarded(bool request) {
    if (!isInitialized) return false;
    const bool ready = network().IsReady(AdKind::Rewarded);
    if (!ready && request) LoadFullScreen(AdKind::Rewarded);
    return ready;
}

// Readiness is not checked here, so HasInterstitial should be asked first. Both a close and a
// failed show load the next ad.
void AdNetworkAppLovin::ShowInterstitial() {
    AdNetworkService::ShowEvents events;
    events.closed = Posted([this] { LoadFullScreen(AdKind::Interstitial); });
    events.failedToShow = [this, life = Life()](const std::string& error) {
        PostTo(life, [this, error] {
            engine::Log::Warning("Mediation interstitial failed to show: " + error);
            LoadFullScreen(AdKind::Interstitial);
        });
    };
    network().Show(AdKind::Interstitial, std::move(events));
}

void AdNetworkAppLovin::ShowRewarded() {
    AdNetworkService::ShowEvents events;
    // Granted when the network reports the reward, separately from the close, which only loads the
    // next video.
    events.rewardEarned = Posted([this] { owner_.GrantReward(); });
    events.closed = Posted([this] { LoadFullScreen(AdKind::Rewarded); });
    events.failedToShow = [this, life = Life()](const std::string& error) {
        PostTo(life, [this, error] {
            engine::Log::Warning("Mediation rewarded ad failed to show: " + error);
            LoadFullScreen(AdKind::Rewarded);
        });
    };
    network().Show(AdKind::Rewarded, std::move(events));
}

} // namespace tessara
