// Where the ads' pacing comes from: the shipped record, the stored override, the remote value, and
// values out of range, which never replace a usable one.

#include "AdsTestSupport.h"

#include "services/HouseAdSettings.h"

#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/scene/Resources.h"

namespace tessara::testing {
namespace {

TEST_F(AdsManagerTest, SettingsComeFromTheResourceTheStoreAndTheRemoteConfiguration) {
    engine::SettingsStore& store = engine.settings();
    // A first start writes the record it read into the store.
    AdsRemoteSettings first = AdsRemoteSettings::Load(engine.resources(), store);
    EXPECT_EQ(first.NextInterstitialDelay, 5);
    ASSERT_TRUE(store.HasKey(AdsRemoteSettings::storeKey));
    EXPECT_EQ(store.GetString(AdsRemoteSettings::storeKey), engine::ToJsonText(first));

    // The stored JSON wins, and is logged; a value out of range keeps the one it would replace.
    store.SetString(AdsRemoteSettings::storeKey, R"({"NextInterstitialDelay":9,"AdmobPings":-4})");
    engine::LogCapture log;
    AdsRemoteSettings stored = AdsRemoteSettings::Load(engine.resources(), store);
    EXPECT_EQ(stored.NextInterstitialDelay, 9);
    EXPECT_EQ(stored.AdmobPings, 600);
    EXPECT_TRUE(log.Contains("Loaded RemoteSettings: \n\n{\"NextInterstitialDelay\":9"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"AdmobPings\" is -4"));

    // The remote value arrives during the start-up and replaces the stored JSON.
    ASSERT_TRUE(engine.files().WriteText(
        "remote_config.json", R"({"AdsSettings": {"MediationPings": 120, "AppOpenAfterXRewarded": 1}})"));
    Start();
    EXPECT_EQ(ads->settings.MediationPings, 120);
    EXPECT_EQ(ads->settings.AppOpenAfterXRewarded, 1);
    EXPECT_EQ(ads->settings.NextInterstitialDelay, 9);
    AdsRemoteSettings again;
    ASSERT_TRUE(engine::FromJsonText(store.GetString(AdsRemoteSettings::storeKey), again));
    EXPECT_EQ(again.MediationPings, 120);
}

TEST_F(AdsManagerTest, ABrokenRemoteValueOrStoredTextLosesNothing) {
    engine::SettingsStore& store = engine.settings();
    store.SetString(AdsRemoteSettings::storeKey, R"({"NextInterstitialDelay":7})");
    ASSERT_TRUE(engine.files().WriteText("remote_config.json", R"({"AdsSettings": "{not json"})"));
    Start();
    EXPECT_EQ(ads->settings.NextInterstitialDelay, 7);
    EXPECT_EQ(store.GetString(AdsRemoteSettings::storeKey), R"({"NextInterstitialDelay":7})");

    store.SetString(AdsRemoteSettings::storeKey, "[1,2");
    const AdsRemoteSettings fallback = AdsRemoteSettings::Load(engine.resources(), store);
    EXPECT_EQ(fallback.NextInterstitialDelay, 5) << "the shipped record stays";
}

TEST_F(AdsManagerTest, HouseAdSettingsFromTheDataFolderAreKeptInRange) {
    ASSERT_TRUE(engine.files().WriteText(HouseAdSettings::fileName,
                                         R"({"fillRate": 1.5, "pingMs": 300, "loadDelaySeconds": -2})"));
    engine::LogCapture log;
    const HouseAdSettings settings = HouseAdSettings::Load(engine.files());
    EXPECT_EQ(settings.fillRate, 1);
    EXPECT_EQ(settings.pingMs, 300);
    EXPECT_EQ(settings.loadDelaySeconds, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"fillRate\" is 1.5"));

    ASSERT_TRUE(engine.files().WriteText(HouseAdSettings::fileName, "fill everything"));
    EXPECT_EQ(HouseAdSettings::Load(engine.files()).pingMs, HouseAdSettings{}.pingMs);
}

} // namespace
} // namespace tessara::testing
