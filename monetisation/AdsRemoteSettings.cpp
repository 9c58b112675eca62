/*
 * Builds the record of pacing rules from JSON and keeps a copy in the settings store. Load and
 * ApplyRemote both go through Apply, which parses into a copy and takes it over only if the text
 * could be read. The ranges stand in two places, in Problems for the log and in Apply for the
 * repair, and have to be changed together. Write and Read must use the same key names, since the
 * stored text passes through both.
 */
#include "monetisation/AdsRemoteSettings.h"

#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Resources.h"

#include <fmt/format.h>

namespace tessara {

namespace {

constexpr int kMaxCount = 1000;
constexpr int kMaxSeconds = 24 * 3600;
constexpr int kMaxPingMs = 60000;

// Both ends are allowed. A MaxBannerRetryTime of 0 adds a line ending in "is 0; it must be from 1
// to 86400".
void Range(std::vector<std::string>& out, const std::string& source, const char* field, int value, int min,
           int max) {
    if (value < min || value > max)
        out.push_back(
            fmt::format("{}: \"{}\" is {}; it must be from {} to {}", source, field, value, min, max));
}

} // namespace

void AdsRemoteSettings::Write(engine::JsonWriter& w) const {
    w.Put("GA_ReportILRD", GA_ReportILRD)
        .Put("GA_ReportEvents", GA_ReportEvents)
        .Put("FB_ReportEvents", FB_ReportEvents)
        .Put("ShowInternetPopup", ShowInternetPopup)
        .Put("ShowMediationOn2GB", ShowMediationOn2GB)
        .Put("AppOpenAfterXInterstitials", AppOpenAfterXInterstitials)
        .Put("AppOpenAfterXRewarded", AppOpenAfterXRewarded)
        .Put("NextInterstitialDelay", NextInterstitialDelay)
        .Put("AdmobBannerRefreshTime", AdmobBannerRefreshTime)
        .Put("MaxBannerRetryTime", MaxBannerRetryTime)
        .Put("MediationPings", MediationPings)
        .Put("AdmobPings", AdmobPings);
}

void AdsRemoteSettings::Read(const engine::JsonReader& r) {
    r.Get("GA_ReportILRD", GA_ReportILRD);
    r.Get("GA_ReportEvents", GA_ReportEvents);
    r.Get("FB_ReportEvents", FB_ReportEvents);
    r.Get("ShowInternetPopup", ShowInternetPopup);
    r.Get("ShowMediationOn2GB", ShowMediationOn2GB);
    r.Get("AppOpenAfterXInterstitials", AppOpenAfterXInterstitials);
    r.Get("AppOpenAfterXRewarded", AppOpenAfterXRewarded);
    r.Get("NextInterstitialDelay", NextInterstitialDelay);
    r.Get("AdmobBannerRefreshTime", AdmobBannerRefreshTime);
    r.Get("MaxBannerRetryTime", MaxBannerRetryTime);
    r.Get("MediationPings", MediationPings);
    r.Get("AdmobPings", AdmobPings);
}

// Only the numbers are checked, as the switches have no range. An empty list means that all seven
// are within their limits.
std::vector<std::string> AdsRemoteSettings::Problems(const std::string& source) const {
    std::vector<std::string> out;
    Range(out, source, "AppOpenAfterXInterstitials", AppOpenAfterXInterstitials, 0, kMaxCount);
    Range(out, source, "AppOpenAfterXRewarded", AppOpenAfterXRewarded, 0, kMaxCount);
    Range(out, source, "NextInterstitialDelay", NextInterstitialDelay, 0, kMaxSeconds);
    // Minus one is the only negative value let through; it turns reloading off.
    Range(out, source, "AdmobBannerRefreshTime", AdmobBannerRefreshTime, -1, kMaxSeconds);
    // At least 1, so that a retry cannot be set to follow with no wait at all.
    Range(out, source, "MaxBannerRetryTime", MaxBannerRetryTime, 1, kMaxSeconds);
    Range(out, source, "MediationPings", MediationPings, 0, kMaxPingMs);
    Range(out, source, "AdmobPings", AdmobPings, 0, kMaxPingMs);
    return out;
}

// Works on a copy, so unusable text leaves this record untouched. If MediationPings is 250 and the
// text says 70000, that field stays 250 while the other valid fields of the same text are taken.
bool AdsRemoteSettings::Apply(const std::string& json, const std::string& source) {
    AdsRemoteSettings next = *this;
    std::string error;
    if (!engine::FromJsonText(json, next, &error)) {
        engine::Log::Warning(source + " is not a usable ads settings record (" + error + "); it is ignored");
        return false;
    }
    // A value out of range keeps the one it would have replaced.
    const AdsRemoteSettings old = *this;
    auto keep = [](int& value, int previous, int min, int max) {
        if (value < min || value > max) value = previous;
    };
    // The problems are collected before keep puts the old values back; afterwards there would be
    // nothing left to report.
    for (const std::string& problem : next.Problems(source))
        engine::Log::Warning(problem + "; the previous value is kept");
    keep(next.AppOpenAfterXInterstitials, old.AppOpenAfterXInterstitials, 0, kMaxCount);
    keep(next.AppOpenAfterXRewarded, old.AppOpenAfterXRewarded, 0, kMaxCount);
    keep(next.NextInterstitialDelay, old.NextInterstitialDelay, 0, kMaxSeconds);
    keep(next.AdmobBannerRefreshTime, old.AdmobBannerRefreshTime, -1, kMaxSeconds);
    keep(next.MaxBannerRetryTime, old.MaxBannerRetryTime, 1, kMaxSeconds);
    keep(next.MediationPings, old.MediationPings, 0, kMaxPingMs);
    keep(next.AdmobPings, old.AdmobPings, 0, kMaxPingMs);
    *this = next;
    return true;
}

// The stored values are laid over the resource's. The first start writes the record to the store,
// so from then on the stored values win over the shipped ones. Stored text that cannot be read is
// skipped and the resource's values stand.
AdsRemoteSettings AdsRemoteSettings::Load(const engine::Resources& resources, engine::SettingsStore& store) {
    AdsRemoteSettings settings;
    if (std::optional<nlohmann::ordered_json> data = resources.LoadJson(resourcePath))
        settings.Apply(data->dump(), std::string("Resources/") + resourcePath + ".json");
    else
        engine::Log::Warning(std::string("Could not load resource at ") + resourcePath +
                             "; the ads use their default settings");
    if (store.HasKey(storeKey)) {
        const std::string stored = store.GetString(storeKey);
        settings.Apply(stored, storeKey);
        engine::Log::Info("Loaded RemoteSettings: \n\n" + stored);
    } else {
        store.SetString(storeKey, engine::ToJsonText(settings));
    }
    return settings;
}

// Stores the whole record after the range repair, not the text received, so a refused value does
// not reach the store and the next start loads the repaired numbers.
void AdsRemoteSettings::ApplyRemote(const std::string& json, engine::SettingsStore& store) {
    // Only a usable record replaces what is stored, so a broken remote value loses nothing.
    if (Apply(json, std::string("remote configuration \"") + remoteKey + "\""))
        store.SetString(storeKey, engine::ToJsonText(*this));
}

} // namespace tessara
