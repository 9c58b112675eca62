// The ads manager's pacing rules on scripted networks: what "RemoveAds" stops, the connection check's
// bands, the interstitial delay and counters, the device-memory rule for the mediation network, the
// banner's id list and refresh, and app-open ads on the way back from the background.

#include "AdsTestSupport.h"

#include "engine/platform/Log.h"
#include "engine/ui/Toast.h"

namespace tessara::testing {
namespace {

TEST_F(AdsManagerTest, WithAdsRemovedOnlyRewardedVideosShowAndTheyStillExtendTheInterstitialTimer) {
    // Set before Start, so the manager comes up with ads already removed.
    RemoveAds();
    Start();
    ads->ShowBanner();
    ads->ShowMREC();
    ads->ShowInterstitial({"level end"});
    // Going to the background and back is what would otherwise bring up an app-open ad.
    engine.NotifyPause(true);
    engine.NotifyPause(false);
    Settle();
    EXPECT_TRUE(primary.shows.empty());
    EXPECT_TRUE(mediation.shows.empty());

    ads->ResetInterstitialTime();
    const double asked = AdsManager::Now();
    ads->ShowRewarded(CountReward(), {"boost"});
    Settle();
    ASSERT_EQ(mediation.Shows(AdKind::Rewarded), 1) << "a fast ping prefers the mediation network";
    // Extended when the 80 ms ping reported.
    EXPECT_NEAR(ads->InterstitialTimer, asked + 0.08 + 5, 0.05);
    mediation.lastShow.rewardEarned();
    EXPECT_EQ(rewards, 0) << "the reward waits for the main thread's next frames";
    Frames(2);
    EXPECT_EQ(rewards, 1);
}

TEST_F(AdsManagerTest, ThePingDecidesWhichNetworkShowsOrWhetherAnyDoes) {
    struct Case {
        int pingMs;
        int primaryShows;
        int mediationShows;
    };
    // The values sit on the edges of the bands: 0 goes to the primary network, 1 to 249 to
    // mediation, 250 to 600 to the primary again, and 601 shows nothing.
    const Case cases[] = {{0, 1, 0}, {1, 0, 1}, {249, 0, 1}, {250, 1, 0}, {600, 1, 0}, {601, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pingMs);
        primary = FakeAdNetwork{};
        mediation = FakeAdNetwork{};
        rewards = 0;
        // The old manager is killed and a frame run before Start, so each case has a new manager
        // and networks whose show counts begin at zero.
        AdsManager::KillGameObject();
        Frames(1);
        Start(4096, c.pingMs);
        ads->ShowRewarded(CountReward(), {"undo"});
        Settle();
        EXPECT_EQ(primary.Shows(AdKind::Rewarded), c.primaryShows);
        EXPECT_EQ(mediation.Shows(AdKind::Rewarded), c.mediationShows);
        if (c.primaryShows + c.mediationShows == 0) {
            EXPECT_EQ(ads->InterstitialTimer, 0) << "a ping that is too slow reports nothing";
            // Nothing was shown, so there is no reward callback to call.
            continue;
        }
        (c.primaryShows ? primary : mediation).lastShow.rewardEarned();
        Frames(2);
        EXPECT_EQ(rewards, 1);
    }
}

TEST_F(AdsManagerTest, APingWithoutAnswerShowsTheToastAfterItsTimeOut) {
    // A ping of -1 stands for one that gets no answer.
    Start(4096, -1);
    ads->ShowInterstitial({});
    // Goes half a second past the time-out, so the result does not depend on hitting it exactly.
    engine.Advance(ads->config.PingTimeoutSeconds + 0.5, Frame);
    ASSERT_NE(engine::Toast::Current(), nullptr);
    EXPECT_EQ(engine::Toast::Current()->message(), "Poor Internet Connections!");
    EXPECT_TRUE(primary.shows.empty());
    EXPECT_TRUE(mediation.shows.empty());
}

TEST_F(AdsManagerTest, WithoutInternetARewardedVideoIsRefusedWithAToast) {
    Start();
    // The connection is cut after Start, so the refusal comes from the check made when the video
    // is asked for.
    engine.platform().SetInternetReachable(false);
    ads->ShowRewarded(CountReward(), {});
    Settle();
    ASSERT_NE(engine::Toast::Current(), nullptr);
    EXPECT_EQ(engine::Toast::Current()->message(), "Sorry, No Internet Connection!");
    EXPECT_TRUE(primary.shows.empty());
}

TEST_F(AdsManagerTest, NoVideoAnywhereShowsTheNoVideoToast) {
    // Turned off before Start, so neither network has a video ready when the manager is asked.
    primary.fill = false;
    mediation.fill = false;
    Start();
    EXPECT_FALSE(ads->HasRewarded());
    ads->ShowRewarded(CountReward(), {});
    Settle();
    ASSERT_NE(engine::Toast::Current(), nullptr);
    EXPECT_EQ(engine::Toast::Current()->message(), "Sorry, No Video Available!");
}

TEST_F(AdsManagerTest, AfterAReportedPingNoInterstitialShowsWithinTheDelay) {
    Start(1024); // no mediation: every interstitial comes from the primary network
    ads->ShowInterstitial({});
    Settle();
    ASSERT_EQ(primary.Shows(AdKind::Interstitial), 1);
    primary.lastShow.closed(); // the next one is requested on close
    Frames(3);
    // Establishes that an ad is loaded, so the refusals below can come from the delay and not from
    // a missing ad.
    ASSERT_TRUE(primary.IsReady(AdKind::Interstitial));

    EXPECT_FALSE(ads->HasInterstitial());
    EXPECT_FALSE(ads->ReadyForNextInterstitial());
    ads->ShowInterstitial({});
    Settle();
    // The request made within the delay is dropped, not kept for later; after the delay a new
    // request is needed to reach 2.
    EXPECT_EQ(primary.Shows(AdKind::Interstitial), 1);

    engine.Advance(5, Frame);
    EXPECT_TRUE(ads->HasInterstitial());
    ads->ShowInterstitial({});
    Settle();
    EXPECT_EQ(primary.Shows(AdKind::Interstitial), 2);
}

TEST_F(AdsManagerTest, TheFourthReadyInterstitialResetsTheCountWithoutPostponingAppOpenAds) {
    Start(1024);
    for (int show = 1; show <= 4; ++show) {
        SCOPED_TRACE(show);
        ASSERT_TRUE(ads->HasInterstitial());
        const double appOpenBefore = ads->AppOpenTimer;
        const double now = AdsManager::Now();
        // The count and the app-open timer are checked before Settle, so they change with the
        // request itself and do not wait for the ping. Shows 1 to 3 count up and push the app-open
        // timer to 5 seconds from now; the fourth sets the count to 0 and leaves the timer alone.
        ads->ShowInterstitial({});
        if (show < 4) {
            EXPECT_EQ(ads->InterstitialCount, show);
            EXPECT_NEAR(ads->AppOpenTimer, now + 5, 1e-6);
        } else {
            EXPECT_EQ(ads->InterstitialCount, 0);
            EXPECT_EQ(ads->AppOpenTimer, appOpenBefore);
        }
        Settle();
        primary.lastShow.closed();
        // Passes the 5 second delay, so the next round finds an interstitial allowed again.
        engine.Advance(5.5, Frame);
    }
}

TEST_F(AdsManagerTest, DeviceMemoryDecidesWhetherTheMediationNetworkStarts) {
    struct Case {
        int memoryMB;
        bool onTwoGB;
        bool starts;
    };
    // With the setting off, 2048 MB is too little and 2150 is enough. With it on, 1024 is enough
    // but 900 is still too little.
    const Case cases[] = {{2048, false, false}, {2048, true, true}, {2150, false, true},
                          {1024, true, true},   {900, true, false}, {8192, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.memoryMB);
        mediation = FakeAdNetwork{};
        AdsManager::KillGameObject();
        Frames(1);
        // Stored before Start, because the manager takes the setting into account when it starts.
        engine.settings().SetString(AdsRemoteSettings::storeKey, std::string("{\"ShowMediationOn2GB\":") +
                                                                     (c.onTwoGB ? "true}" : "false}"));
        Start(c.memoryMB);
        EXPECT_EQ(mediation.initialized, c.starts);
        EXPECT_EQ(ads->AppLovin()->isInitialized, c.starts);
    }
}

TEST_F(AdsManagerTest, TheBannerWalksItsIdListAndSwitchesOffAfterTheLast) {
    // The first id fails to load, so the banner moves on to the second: one show, with the index
    // at 1.
    primary.failingUnits = {"house/tessara/banner-main"};
    Start(1024);
    ads->ShowBanner();
    Frames(4);
    EXPECT_EQ(primary.Shows(AdKind::Banner), 1);
    EXPECT_EQ(ads->Admob()->bannerImp.AdUnit, "house/tessara/banner-backup");
    EXPECT_EQ(ads->Admob()->bannerIndex, 1);

    ads->DestroyBanner();
    // Now both ids fail. The show count stays at the 1 from before, the banner switches itself
    // off, and the index returns to 0 so that a later attempt starts with the first id.
    primary.failingUnits.insert("house/tessara/banner-backup");
    ads->ShowBanner();
    Frames(6);
    EXPECT_EQ(primary.Shows(AdKind::Banner), 1);
    EXPECT_FALSE(ads->Admob()->BannerStatus);
    EXPECT_EQ(ads->Admob()->bannerIndex, 0);
}

TEST_F(AdsManagerTest, ABannerRefreshesFromTheFirstIdAfterItsRefreshTime) {
    engine.settings().SetString(AdsRemoteSettings::storeKey, "{\"AdmobBannerRefreshTime\":10}");
    Start(1024);
    ads->ShowBanner();
    Frames(3);
    ASSERT_EQ(primary.Shows(AdKind::Banner), 1);
    // 9 seconds is short of the 10 second refresh time, so there is still one show; a further 1.5
    // passes it and brings the second.
    engine.Advance(9, Frame);
    EXPECT_EQ(primary.Shows(AdKind::Banner), 1);
    engine.Advance(1.5, Frame);
    EXPECT_EQ(primary.Shows(AdKind::Banner), 2);
    EXPECT_TRUE(ads->Admob()->BannerStatus);
}

TEST_F(AdsManagerTest, ComingBackFromTheBackgroundShowsAnAppOpenAdAndThenTheBannersAgain) {
    Start(1024);
    ads->ShowBanner();
    Frames(3);
    // Despite its name, true holds the app-open ad back.
    ads->Canshowad = true;
    engine.NotifyPause(true);
    engine.NotifyPause(false);
    Frames(3);
    EXPECT_EQ(primary.Shows(AdKind::AppOpen), 0) << "held while a purchase runs";

    ads->Canshowad = false;
    engine.NotifyPause(true);
    engine.NotifyPause(false);
    Frames(3);
    ASSERT_EQ(primary.Shows(AdKind::AppOpen), 1);
    EXPECT_FALSE(ads->Admob()->BannerStatus) << "the banners make way for the ad";
    // Closing the ad brings the banner back and loads the next app-open ad. The return to the game
    // below therefore shows nothing because of the delay, not for lack of an ad.
    primary.lastShow.closed();
    Frames(3);
    EXPECT_TRUE(ads->Admob()->BannerStatus);
    EXPECT_TRUE(primary.IsReady(AdKind::AppOpen)) << "the next one is loaded";

    // Within the delay the next return shows nothing.
    engine.NotifyPause(true);
    engine.NotifyPause(false);
    Frames(3);
    EXPECT_EQ(primary.Shows(AdKind::AppOpen), 1);
}

TEST_F(AdsManagerTest, TheRateUsLinkIsTheStorePageOfThePackage) {
    Start();
    // The market scheme opens the store app on Android, so the link is built from the package id
    // and not from a web address.
    EXPECT_EQ(ads->RateUsLink(), "market://details?id=com.tessara.game");
}

} // namespace
} // namespace tessara::testing
