#pragma once
// The ads' configuration: ad-unit ids, the mediation network's SDK key and units, positions and the
// addresses the ads module uses. It is data (assets/config/ads.json), never code; a missing member
// keeps the default below.

#include "services/AdNetworkService.h"

#include "engine/math/Math.h"
#include "engine/platform/JsonRecord.h"

#include <string>
#include <vector>

namespace engine {
class Resources;
}

namespace tessara {

struct AdsConfig {
    static constexpr const char* configName = "ads";

    bool PersonalizedAds = true;
    bool IsForFamily = false;
    bool TestAds = false;
    std::string AppID;
    // Tried in order; a failed load moves on to the next id.
    std::vector<std::string> BannerIDs, MrecIDs, InterstitialIDs, RewardedIDs, AppOpenIDs;
    // The units used instead of the lists when TestAds is set.
    std::string TestBannerID, TestMrecID, TestInterstitialID, TestRewardedID, TestAppOpenID;
    std::string MaxBanner, MaxInterstitial, MaxRewarded;
    // 86 characters of letters, digits, "-" and "_".
    std::string MaxSDKKey;
    // 0: a full-width banner; otherwise 320 wide.
    int AdmobBannerSize = 0;
    AdPosition AdmobBannerPos = AdPosition::Bottom;
    AdPosition AdmobMrecPos = AdPosition::BottomLeft;
    // Canvas units (x right, y up) the rectangle is moved from its position.
    float AdmobMrecOffsetX = 0, AdmobMrecOffsetY = 0;
    AdPosition MaxBannerPos = AdPosition::Bottom;
    engine::Color MaxBannerBg{0, 0, 0, 0};
    std::string PrivacyPolicy;
    std::string MoreGames;
    // The address the connection check pings, and how long it waits before it gives up (seconds).
    std::string PingAddress;
    float PingTimeoutSeconds = 3;
    // The store page of an application: the package id is appended.
    std::string StorePagePrefix = "market://details?id=";

    void Write(engine::JsonWriter& w) const;
    void Read(const engine::JsonReader& r);

    // One line per unusable value (a malformed SDK key, a position out of range...).
    std::vector<std::string> Problems(const std::string& source) const;
    // config/ads.json; defaults with a log line when missing.
    static AdsConfig Load(const engine::Resources& resources);
};

} // namespace tessara
