/*
 * Requests and shows five kinds of ad through one network service, picking each unit from an id
 * list by a running index. Work starts once Init's callback has set isInitialized; until then the
 * banner, rectangle and app-open show calls return at once. Answers from the network come back
 * through the main-thread queue, where they update the indexes, flags and impression records that
 * later calls read. A banner or rectangle that fails to load moves on to the next id, while the
 * full-screen kinds request a replacement after they close. The owner supplies configuration and
 * settings, grants rewards, and hides or resumes banners around app-open ads.
 */
#include "monetisation/AdNetworkAdmob.h"

#include "monetisation/AdConstants.h"
#include "monetisation/AdsManager.h"

#include "engine/platform/Log.h"

namespace tessara {

namespace {

const char* FormatName(AdFormat format) {
    switch (format) {
    case AdFormat::Banner:
        return "Banner";
    case AdFormat::MREC:
        return "MREC";
    case AdFormat::Interstitial:
        return "Interstitial";
    case AdFormat::Rewarded:
        return "Rewarded";
    case AdFormat::AppOpen:
        return "AppOpen";
    case AdFormat::NativeAd:
        return "NativeAd";
    }
    // Reached only by a value outside the enumerators, such as an integer cast to AdFormat. The
    // switch has no default, so a compiler can warn when a new format lacks a case.
    return "Ad";
}

} // namespace

AdNetworkAdmob::AdNetworkAdmob(AdNetworkService& network, AdsManager& owner)
    : AdNetworkBase(network), owner_(owner) {}

// Settings are read inside the callback, so the values that count are those in force when the
// network reports that it has started. Rewarded ads are requested even when ads have been removed.
// In that case BannerRefreshTime also keeps its default of -1, which turns off the refresh in
// Tick.
void AdNetworkAdmob::Init() {
    engine::Log::Info(std::string("Starting the ad network, under-age-of-consent tag ") +
                      (owner_.config.IsForFamily ? "true" : "false"));
    network().Initialize(Posted([this] {
        isInitialized = true;
        logGA_ILRD = owner_.settings.GA_ReportILRD;
        RequestRewarded();
        if (!AdConstants::AdsRemoved()) {
            BannerRefreshTime = static_cast<float>(owner_.settings.AdmobBannerRefreshTime);
            RequestInterstitial();
            RequestAppOpen();
        }
        if (AdsManager::OnAdmobInitSuccess) AdsManager::OnAdmobInitSuccess();
    }));
}

// An empty result means there is no unit at this index, and callers use that as the end of the
// list. With two BannerIDs, indexes 0 and 1 give their ids and 2 gives an empty string. With
// TestAds set the index is ignored, so the end never shows this way; code that moves on to a next
// id therefore checks TestAds as well.
std::string AdNetworkAdmob::UnitFor(AdKind kind, int index) const {
    const AdsConfig& c = owner_.config;
    const std::vector<std::string>* list = nullptr;
    switch (kind) {
    case AdKind::Banner:
        if (c.TestAds) return c.TestBannerID;
        list = &c.BannerIDs;
        break;
    case AdKind::Mrec:
        if (c.TestAds) return c.TestMrecID;
        list = &c.MrecIDs;
        break;
    case AdKind::Interstitial:
        if (c.TestAds) return c.TestInterstitialID;
        list = &c.InterstitialIDs;
        break;
    case AdKind::Rewarded:
        if (c.TestAds) return c.TestRewardedID;
        list = &c.RewardedIDs;
        break;
    case AdKind::AppOpen:
        if (c.TestAds) return c.TestAppOpenID;
        list = &c.AppOpenIDs;
        break;
    }
    if (!list || index < 0 || index >= static_cast<int>(list->size())) return {};
    return (*list)[static_cast<std::size_t>(index)];
}

// The value is logged as it arrives, in micros: 2500 stands for 0.0025 of a currency unit. Nothing
// is logged until Init has copied GA_ReportILRD into logGA_ILRD.
void AdNetworkAdmob::RevenueReport(long long valueMicros, const AdImpressionData& impression) const {
    if (!logGA_ILRD) return;
    engine::Log::Info("Ad revenue: " + std::to_string(valueMicros) + " micros from " +
                      FormatName(impression.Format) + " unit " + impression.AdUnit + " (#" +
                      std::to_string(impression.Index) + ")");
}

// `impression` must point to a member of this adapter. It is dereferenced only in the posted
// action, which PostTo skips once the adapter is gone, so the pointer cannot outlive its target.
// The report describes whatever the record holds when that action runs.
AdNetworkService::ShowEvents AdNetworkAdmob::ViewEvents(const AdImpressionData* impression) const {
    AdNetworkService::ShowEvents events;
    events.paid = [this, life = Life(), impression](long long value) {
        PostTo(life, [this, value, impression] { RevenueReport(value, *impression); });
    };
    return events;
}

// ---- Banner and MREC ----

void AdNetworkAdmob::ShowBanner() {
    if (!isInitialized || BannerStatus) return;
    // Means that a banner is wanted, not that one is visible. It is set before the load so that
    // the load's callback knows to show the result, and so that a second call meanwhile does not
    // start another load.
    BannerStatus = true;
    if (bannerView_) {
        network().Show(AdKind::Banner, ViewEvents(&bannerImp));
        return;
    }
    RequestBanner();
}

void AdNetworkAdmob::RequestBanner() {
    const std::string id = UnitFor(AdKind::Banner, bannerIndex);
    if (id.empty()) return;
    network().Destroy(AdKind::Banner);
    // Recorded before the load because the paid handler given to Show reads this member by
    // pointer.
    bannerImp = {bannerIndex, id, AdFormat::Banner};
    network().SetPosition(AdKind::Banner, owner_.config.AdmobBannerPos, 0, 0);
    bannerView_ = true;
    network().Load(AdKind::Banner, id, [this, life = Life()](const AdNetworkService::LoadResult& result) {
        PostTo(life, [this, result] {
            if (result.loaded) {
                // If HideBanner ran while the load was under way, the banner stays loaded but
                // unshown; the next ShowBanner finds bannerView_ set and shows it without a new
                // request.
                if (BannerStatus) network().Show(AdKind::Banner, ViewEvents(&bannerImp));
                return;
            }
            engine::Log::Warning("Banner ad failed to load an ad with error : " + result.error);
            ++bannerIndex;
            // With two ids, a failure at 0 requests id 1, and a failure at 1 makes the index 2,
            // where UnitFor is empty and the search ends. The TestAds check stops a failing test
            // unit from being requested again without end, since its id is the same for every
            // index.
            if (!UnitFor(AdKind::Banner, bannerIndex).empty() && !owner_.config.TestAds) {
                RequestBanner();
                return;
            }
            // Every id has failed: the banner stays off until it is asked for again.
            DestroyBanner();
        });
    });
}

void AdNetworkAdmob::HideBanner() {
    network().Hide(AdKind::Banner);
    // The refresh interval starts again from zero the next time the banner is shown.
    BannerTimer = 0;
    BannerStatus = false;
}

// Hiding first clears BannerStatus, without which a following ShowBanner would return at its
// guard. Resetting the index makes the next request start from the first id.
void AdNetworkAdmob::DestroyBanner() {
    HideBanner();
    network().Destroy(AdKind::Banner);
    bannerView_ = false;
    bannerIndex = 0;
}

void AdNetworkAdmob::ShowMREC() {
    if (!isInitialized || MrecStatus) return;
    MrecStatus = true;
    if (mrecView_) {
        network().Show(AdKind::Mrec, ViewEvents(&mrecImp));
        return;
    }
    RequestMrec();
}

// Follows the same steps as RequestBanner, with two differences: the position carries the
// configured offsets, and running out of ids ends in the owner's DestroyMREC instead of this
// class's own.
void AdNetworkAdmob::RequestMrec() {
    const std::string id = UnitFor(AdKind::Mrec, mrecIndex);
    if (id.empty()) return;
    network().Destroy(AdKind::Mrec);
    mrecImp = {mrecIndex, id, AdFormat::MREC};
    network().SetPosition(AdKind::Mrec, owner_.config.AdmobMrecPos, owner_.config.AdmobMrecOffsetX,
                          owner_.config.AdmobMrecOffsetY);
    mrecView_ = true;
    network().Load(AdKind::Mrec, id, [this, life = Life()](const AdNetworkService::LoadResult& result) {
        PostTo(life, [this, result] {
            if (result.loaded) {
                if (MrecStatus) network().Show(AdKind::Mrec, ViewEvents(&mrecImp));
                return;
            }
            engine::Log::Warning("MREC ad failed to load an ad with error : " + result.error);
            ++mrecIndex;
            if (!UnitFor(AdKind::Mrec, mrecIndex).empty() && !owner_.config.TestAds) {
                RequestMrec();
                return;
            }
            owner_.DestroyMREC();
        });
    });
}

void AdNetworkAdmob::HideMREC() {
    network().Hide(AdKind::Mrec);
    MrecStatus = false;
}

void AdNetworkAdmob::DestroyMREC() {
    HideMREC();
    network().Destroy(AdKind::Mrec);
    mrecView_ = false;
    mrecIndex = 0;
}

void AdNetworkAdmob::Tick(float deltaSeconds) {
    // Time counts only while a banner is wanted. With a refresh time of 30, a timer at exactly 30
    // waits for one more frame, because the reload needs a value above it.
    if (!BannerStatus || BannerRefreshTime < 0) return;
    BannerTimer += deltaSeconds;
    if (BannerTimer <= BannerRefreshTime) return;
    // A fresh banner from the first id.
    DestroyBanner();
    // DestroyBanner has cleared BannerStatus and bannerView_, so this call passes its guard and
    // makes a new request instead of showing the old view.
    ShowBanner();
}

// ---- Interstitial ----

bool AdNetworkAdmob::HasInterstitial() const {
    // Readiness comes from the network itself; interLoaded_ only tells RequestInterstitial whether
    // there is an earlier ad to destroy.
    return network().IsReady(AdKind::Interstitial);
}

void AdNetworkAdmob::RequestInterstitial() {
    const std::string id = UnitFor(AdKind::Interstitial, interIndex);
    if (id.empty()) return;
    if (interLoaded_) {
        engine::Log::Info("Destroying interstitial ad.");
        network().Destroy(AdKind::Interstitial);
        interLoaded_ = false;
    }
    // The index and id are captured by value because interIndex may change before the answer
    // arrives. That way interImp describes the ad that was really loaded.
    const int index = interIndex;
    network().Load(
        AdKind::Interstitial, id,
        [this, life = Life(), index, id](const AdNetworkService::LoadResult& result) {
            PostTo(life, [this, result, index, id] {
                if (result.loaded) {
                    interImp = {index, id, AdFormat::Interstitial};
                    interLoaded_ = true;
                    engine::Log::Info("Interstitial ad loaded with response : " + result.response);
                } else if (!result.error.empty()) {
                    engine::Log::Warning("Interstitial ad failed to load an ad with error : " + result.error);
                } else {
                    engine::Log::Error(
                        "Unexpected error: Interstitial load event fired with null ad and null error.");
                }
            });
        });
}

void AdNetworkAdmob::ShowInterstitial() {
    if (!HasInterstitial()) return;
    AdNetworkService::ShowEvents events;
    // The handler may run on a network thread, so it hands its own copy of the life handle to the
    // static PostTo and leaves the adapter's members to the posted action.
    events.paid = [this, life = Life()](long long value) {
        PostTo(life, [this, value] { RevenueReport(value, interImp); });
    };
    events.impression = Posted([this] {
        engine::Log::Info(
            "Analytics: Interstitial impression" +
            (owner_.CurrentPlacement().empty() ? std::string() : " at " + owner_.CurrentPlacement()[0]));
    });
    events.clicked = Posted([] { engine::Log::Info("Interstitial ad was clicked."); });
    events.opened = Posted([] { engine::Log::Info("Interstitial ad full screen content opened."); });
    events.closed = Posted([this] {
        // Cleared before the request, so RequestInterstitial does not destroy an ad that has
        // already been shown.
        interLoaded_ = false;
        interIndex = 0;
        RequestInterstitial();
    });
    events.failedToShow = [this, life = Life()](const std::string& error) {
        PostTo(life, [this, error] {
            engine::Log::Warning("Interstitial ad failed to open full screen content with error : " + error);
            interLoaded_ = false;
            ++interIndex;
            // With two ids, a failure at 0 requests id 1; a failure at 1 resets the index to 0 and
            // requests nothing, so the next load waits for another RequestInterstitial call.
            if (UnitFor(AdKind::Interstitial, interIndex).empty() || owner_.config.TestAds)
                interIndex = 0;
            else
                RequestInterstitial();
        });
    };
    network().Show(AdKind::Interstitial, std::move(events));
}

// ---- Rewarded ----

bool AdNetworkAdmob::HasRewarded() const {
    return network().IsReady(AdKind::Rewarded);
}

void AdNetworkAdmob::RequestRewarded() {
    const std::string id = UnitFor(AdKind::Rewarded, rewardIndex);
    if (id.empty()) return;
    if (rewardLoaded_) {
        engine::Log::Info("Destroying rewarded ad.");
        network().Destroy(AdKind::Rewarded);
        rewardLoaded_ = false;
    }
    const int index = rewardIndex;
    network().Load(
        AdKind::Rewarded, id, [this, life = Life(), index, id](const AdNetworkService::LoadResult& result) {
            PostTo(life, [this, result, index, id] {
                if (result.loaded) {
                    rewardedImp = {index, id, AdFormat::Rewarded};
                    rewardLoaded_ = true;
                    engine::Log::Info("Rewarded ad loaded with response : " + result.response);
                } else if (!result.error.empty()) {
                    engine::Log::Warning("Rewarded ad failed to load an ad with error : " + result.error);
                } else {
                    engine::Log::Error(
                        "Unexpected error: Rewarded load event fired with null ad and null error.");
                }
            });
        });
}

void AdNetworkAdmob::ShowRewarded() {
    if (!HasRewarded()) {
        engine::Log::Error("Rewarded ad is not ready yet.");
        return;
    }
    engine::Log::Info("Showing rewarded ad.");
    AdNetworkService::ShowEvents events;
    events.paid = [this, life = Life()](long long value) {
        PostTo(life, [this, value] { RevenueReport(value, rewardedImp); });
    };
    events.impression = Posted([] { engine::Log::Info("Rewarded ad recorded an impression."); });
    events.clicked = Posted([] { engine::Log::Info("Rewarded ad was clicked."); });
    events.opened = Posted([] { engine::Log::Info("Rewarded ad full screen content opened."); });
    // The reward hangs on this event alone; closing the ad grants nothing by itself.
    events.rewardEarned = Posted([this] { owner_.GrantReward(); });
    events.closed = Posted([this] {
        rewardLoaded_ = false;
        rewardIndex = 0;
        RequestRewarded();
    });
    events.failedToShow = [this, life = Life()](const std::string& error) {
        PostTo(life, [this, error] {
            engine::Log::Warning("Rewarded ad failed to open full screen content with error : " + error);
            rewardLoaded_ = false;
            ++rewardIndex;
            // Works as for interstitials: the next id is requested while there is one, otherwise
            // the index returns to 0 without a request.
            if (UnitFor(AdKind::Rewarded, rewardIndex).empty() || owner_.config.TestAds)
                rewardIndex = 0;
            else
                RequestRewarded();
        });
    };
    network().Show(AdKind::Rewarded, std::move(events));
}

// ---- App open ----

bool AdNetworkAdmob::HasAppOpen() const {
    return network().IsReady(AdKind::AppOpen);
}

void AdNetworkAdmob::RequestAppOpen() {
    const std::string id = UnitFor(AdKind::AppOpen, appOpenIndex);
    if (id.empty()) return;
    if (appOpenLoaded_) {
        engine::Log::Info("Destroying app open ad.");
        network().Destroy(AdKind::AppOpen);
        appOpenLoaded_ = false;
    }
    // Set before Load so that ShowAppOpen, called while the answer is pending, does not start a
    // second request.
    LoadingAppOpen = true;
    appOpenImp = {appOpenIndex, id, AdFormat::AppOpen};
    network().Load(AdKind::AppOpen, id, [this, life = Life()](const AdNetworkService::LoadResult& result) {
        PostTo(life, [this, result] {
            LoadingAppOpen = false;
            if (result.loaded) {
                appOpenLoaded_ = true;
                engine::Log::Info("App open ad loaded with response : " + result.response);
                if (ShowAppOpenOnLoad) {
                    // Cleared before showing, so the flag works once: the ad that RequestAppOpen
                    // loads after this one closes is kept ready and not shown at once.
                    ShowAppOpenOnLoad = false;
                    owner_.ShowAppOpen();
                }
            } else if (!result.error.empty()) {
                engine::Log::Warning("App open ad failed to load an ad with error : " + result.error);
                LoadNextAppOpen();
            } else {
                engine::Log::Error(
                    "Unexpected error: App open ad load event fired with  null ad and null error.");
            }
        });
    });
}

// Serves both a failed load and a failed show. Clearing appOpenLoaded_ here keeps RequestAppOpen
// from destroying the ad a second time. After the last id, or after one failure with TestAds set,
// the index returns to 0 and nothing more is requested.
void AdNetworkAdmob::LoadNextAppOpen() {
    network().Destroy(AdKind::AppOpen);
    appOpenLoaded_ = false;
    ++appOpenIndex;
    if (!UnitFor(AdKind::AppOpen, appOpenIndex).empty() && !owner_.config.TestAds) {
        RequestAppOpen();
        return;
    }
    appOpenIndex = 0;
}

void AdNetworkAdmob::ShowAppOpen() {
    if (!isInitialized || m_IsShowingAppOpenAd) return;
    if (!HasAppOpen()) {
        // The call shows nothing when no ad is ready. It only makes sure that a load is on its
        // way, and that ad waits for a later call unless ShowAppOpenOnLoad is set.
        if (!LoadingAppOpen) RequestAppOpen();
        return;
    }
    // Must be matched by ResumeAllBanners on each way out, which is why both the closed and the
    // failedToShow handlers call it.
    owner_.HideAllBanners();
    m_IsShowingAppOpenAd = true;
    AdNetworkService::ShowEvents events;
    events.paid = [this, life = Life()](long long value) {
        PostTo(life, [this, value] { RevenueReport(value, appOpenImp); });
    };
    events.impression = Posted([] { engine::Log::Info("App open ad recorded an impression."); });
    events.clicked = Posted([] { engine::Log::Info("App open ad was clicked."); });
    events.opened = Posted([] { engine::Log::Info("App open ad full screen content opened."); });
    events.closed = [this, life = Life()] {
        PostTo(life, [this] {
            engine::Log::Info("App open ad full screen content closed.");
            // Until this is cleared, ShowAppOpen returns at its first line, so both endings of a
            // show have to reset it.
            m_IsShowingAppOpenAd = false;
            appOpenIndex = 0;
            network().Destroy(AdKind::AppOpen);
            appOpenLoaded_ = false;
            RequestAppOpen();
            owner_.ResumeAllBanners();
        });
    };
    events.failedToShow = [this, life = Life()](const std::string& error) {
        PostTo(life, [this, error] {
            engine::Log::Warning("App open ad failed to open full screen content with error : " + error);
            m_IsShowingAppOpenAd = false;
            // The banners hidden for the ad come back, as after a close.
            owner_.ResumeAllBanners();
            LoadNextAppOpen();
        });
    };
    network().Show(AdKind::AppOpen, std::move(events));
}

} // namespace tessara
