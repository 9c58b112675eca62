#pragma once
// The pacing rules of the ads, tunable without a release. A new record has the defaults below; the
// resource "RemoteSettings" gives the shipped values, JSON kept under "AdsSettings_Key" in the settings
// store overrides them, and the remote configuration's "AdsSettings" value replaces that JSON when it
// arrives. Values outside their ranges are refused one by one (each keeps what it had, with a log line).

#include "engine/platform/JsonRecord.h"

#include <string>
#include <vector>

namespace engine {
class Resources;
class SettingsStore;
} // namespace engine

namespace tessara {

struct AdsRemoteSettings {
    static constexpr const char* resourcePath = "RemoteSettings";
    static constexpr const char* storeKey = "AdsSettings_Key";
    static constexpr const char* remoteKey = "AdsSettings";

    bool GA_ReportILRD = true;
    bool GA_ReportEvents = false;
    bool FB_ReportEvents = false;
    bool ShowInternetPopup = true;
    bool ShowMediationOn2GB = false;
    int AppOpenAfterXInterstitials = 3;
    int AppOpenAfterXRewarded = 3;
    // Seconds.
    int NextInterstitialDelay = 5;
    // Seconds; negative: the banner is never reloaded.
    int AdmobBannerRefreshTime = -1;
    // Seconds.
    int MaxBannerRetryTime = 30;
    // Milliseconds.
    int MediationPings = 250;
    int AdmobPings = 600;

    void Write(engine::JsonWriter& w) const;
    void Read(const engine::JsonReader& r);

    // One line per value outside its range, each starting with `source`.
    std::vector<std::string> Problems(const std::string& source) const;

    // Applies JSON text over this record; out-of-range values keep their old value. Answers whether
    // the text was a usable record; problems are logged.
    bool Apply(const std::string& json, const std::string& source);

    // The record of a start: the resource's values, then the store's JSON (logged) or, when the store
    // has none, the record written there.
    static AdsRemoteSettings Load(const engine::Resources& resources, engine::SettingsStore& store);
    // The remote configuration's value arrived: it replaces the stored JSON and applies.
    void ApplyRemote(const std::string& json, engine::SettingsStore& store);
};

} // namespace tessara
