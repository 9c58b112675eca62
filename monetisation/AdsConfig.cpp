/*
 * Moves the ads configuration between its struct and JSON, checks a few of its values and loads it
 * from the game's resources. Load returns a config in every case, falling back to the defaults
 * when the data is missing or cannot be read. Problems only reports: it changes no value, and Load
 * does not call it.
 */
#include "monetisation/AdsConfig.h"

#include "engine/platform/Log.h"
#include "engine/scene/Resources.h"

#include <algorithm>
#include <cctype>

namespace tessara {

// Each key must be spelled the same here and in Read, or the value is lost when a written config
// is read back. A new field needs a line in both.
void AdsConfig::Write(engine::JsonWriter& w) const {
    w.Put("PersonalizedAds", PersonalizedAds)
        .Put("IsForFamily", IsForFamily)
        .Put("TestAds", TestAds)
        .Put("AppID", AppID)
        .Put("BannerIDs", BannerIDs)
        .Put("MrecIDs", MrecIDs)
        .Put("InterstitialIDs", InterstitialIDs)
        .Put("RewardedIDs", RewardedIDs)
        .Put("AppOpenIDs", AppOpenIDs)
        .Put("TestBannerID", TestBannerID)
        .Put("TestMrecID", TestMrecID)
        .Put("TestInterstitialID", TestInterstitialID)
        .Put("TestRewardedID", TestRewardedID)
        .Put("TestAppOpenID", TestAppOpenID)
        .Put("MaxBanner", MaxBanner)
        .Put("MaxInterstitial", MaxInterstitial)
        .Put("MaxRewarded", MaxRewarded)
        .Put("MaxSDKKey", MaxSDKKey)
        .Put("AdmobBannerSize", AdmobBannerSize)
        .Put("AdmobBannerPos", AdmobBannerPos)
        .Put("AdmobMrecPos", AdmobMrecPos)
        .Put("AdmobMrecOffsetX", AdmobMrecOffsetX)
        .Put("AdmobMrecOffsetY", AdmobMrecOffsetY)
        .Put("MaxBannerPos", MaxBannerPos)
        .Put("MaxBannerBg", MaxBannerBg)
        .Put("PrivacyPolicy", PrivacyPolicy)
        .Put("MoreGames", MoreGames)
        .Put("PingAddress", PingAddress)
        .Put("PingTimeoutSeconds", PingTimeoutSeconds)
        .Put("StorePagePrefix", StorePagePrefix);
}

void AdsConfig::Read(const engine::JsonReader& r) {
    r.Get("PersonalizedAds", PersonalizedAds);
    r.Get("IsForFamily", IsForFamily);
    r.Get("TestAds", TestAds);
    r.Get("AppID", AppID);
    r.Get("BannerIDs", BannerIDs);
    r.Get("MrecIDs", MrecIDs);
    r.Get("InterstitialIDs", InterstitialIDs);
    r.Get("RewardedIDs", RewardedIDs);
    r.Get("AppOpenIDs", AppOpenIDs);
    r.Get("TestBannerID", TestBannerID);
    r.Get("TestMrecID", TestMrecID);
    r.Get("TestInterstitialID", TestInterstitialID);
    r.Get("TestRewardedID", TestRewardedID);
    r.Get("TestAppOpenID", TestAppOpenID);
    r.Get("MaxBanner", MaxBanner);
    r.Get("MaxInterstitial", MaxInterstitial);
    r.Get("MaxRewarded", MaxRewarded);
    r.Get("MaxSDKKey", MaxSDKKey);
    r.Get("AdmobBannerSize", AdmobBannerSize);
    r.Get("AdmobBannerPos", AdmobBannerPos);
    r.Get("AdmobMrecPos", AdmobMrecPos);
    r.Get("AdmobMrecOffsetX", AdmobMrecOffsetX);
    r.Get("AdmobMrecOffsetY", AdmobMrecOffsetY);
    r.Get("MaxBannerPos", MaxBannerPos);
    r.Get("MaxBannerBg", MaxBannerBg);
    r.Get("PrivacyPolicy", PrivacyPolicy);
    r.Get("MoreGames", MoreGames);
    r.Get("PingAddress", PingAddress);
    r.Get("PingTimeoutSeconds", PingTimeoutSeconds);
    r.Get("StorePagePrefix", StorePagePrefix);
}

// Each message begins with `source`, so the reader can tell which config it concerns. An empty
// list means that the key shape, the positions and the ping timeout passed; ad-unit ids are not
// examined.
std::vector<std::string> AdsConfig::Problems(const std::string& source) const {
    std::vector<std::string> out;
    const bool keyShape =
        MaxSDKKey.size() == 86 && std::all_of(MaxSDKKey.begin(), MaxSDKKey.end(), [](char c) {
            // The cast matters because isalnum has undefined behaviour for a negative char, which
            // a non-ASCII byte can be.
            return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
        });
    // An empty key fails on its length, so a config left at its defaults gets this line.
    if (!keyShape) out.push_back(source + ": \"MaxSDKKey\" must be 86 letters, digits, \"-\" or \"_\"");
    for (AdPosition position : {AdmobBannerPos, AdmobMrecPos, MaxBannerPos}) {
        const int value = static_cast<int>(position);
        // The limit follows the enum's Center while the message spells out 6, so the two must be
        // changed together.
        if (value < 0 || value > static_cast<int>(AdPosition::Center)) {
            out.push_back(source + ": an ad position is " + std::to_string(value) +
                          "; it must be from 0 to 6");
            // One line covers the positions: with values 7 and 9, only the 7 is reported.
            break;
        }
    }
    // Written as a negated range so that NaN, which fails every comparison, is reported too. 60
    // passes, while 0 and 60.5 do not.
    if (!(PingTimeoutSeconds > 0 && PingTimeoutSeconds <= 60))
        out.push_back(source + ": \"PingTimeoutSeconds\" must be more than 0 and at most 60");
    return out;
}

AdsConfig AdsConfig::Load(const engine::Resources& resources) {
    AdsConfig config;
    std::optional<nlohmann::ordered_json> data = resources.LoadConfigJson(configName);
    if (!data) {
        engine::Log::Warning("config/ads.json is missing; the ads have no ad units");
        return config;
    }
    std::string error;
    if (!engine::FromJsonText(data->dump(), config, &error)) {
        engine::Log::Warning("config/ads.json is not usable (" + error + "); the ads have no ad units");
        // A new object is returned because the failed read may already have filled some members of
        // `config`.
        return AdsConfig{};
    }
    return config;
}

} // namespace tessara
