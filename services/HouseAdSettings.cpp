/*
 * Loads, checks and stores the settings of the house ads. Load starts from the defaults, reads the
 * file over them, logs each value out of range and then clamps it, so its result is always within
 * the limits. Current does this once per engine and afterwards hands out the same stored object. A
 * new setting has to be added to Write, Read, Problems and Clamp alike.
 */
#include "services/HouseAdSettings.h"

#include "engine/Engine.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"

#include <algorithm>
#include <fmt/format.h>

namespace tessara {

namespace {

// A longer wait than this would only look like a hang.
constexpr float kMaxSeconds = 600;
// One minute.
constexpr int kMaxPingMs = 60000;

// The per-engine state behind Current().
struct CurrentSettings {
    // Tells settings that were already read from the fresh defaults, so the file is read only
    // once.
    bool loaded = false;
    HouseAdSettings settings;
};

void RangeProblem(std::vector<std::string>& out, const char* field, double value, double min, double max) {
    // Written as a negated range test so that NaN, which fails both comparisons, is reported too.
    // Both limits are allowed values.
    if (!(value >= min && value <= max))
        out.push_back(fmt::format("{}: \"{}\" is {}; it must be from {} to {}", HouseAdSettings::fileName,
                                  field, value, min, max));
}

} // namespace

void HouseAdSettings::Write(engine::JsonWriter& w) const {
    w.Put("loadDelaySeconds", loadDelaySeconds)
        .Put("fillRate", fillRate)
        .Put("loadFailureRate", loadFailureRate)
        .Put("showFailureRate", showFailureRate)
        .Put("pingMs", pingMs)
        .Put("interstitialSeconds", interstitialSeconds)
        .Put("rewardedSeconds", rewardedSeconds)
        .Put("initializeSeconds", initializeSeconds);
}

// The member names must match those in Write, or saved values would not be found again.
void HouseAdSettings::Read(const engine::JsonReader& r) {
    r.Get("loadDelaySeconds", loadDelaySeconds);
    r.Get("fillRate", fillRate);
    r.Get("loadFailureRate", loadFailureRate);
    r.Get("showFailureRate", showFailureRate);
    r.Get("pingMs", pingMs);
    r.Get("interstitialSeconds", interstitialSeconds);
    r.Get("rewardedSeconds", rewardedSeconds);
    r.Get("initializeSeconds", initializeSeconds);
}

std::vector<std::string> HouseAdSettings::Problems() const {
    std::vector<std::string> out;
    RangeProblem(out, "loadDelaySeconds", loadDelaySeconds, 0, kMaxSeconds);
    RangeProblem(out, "fillRate", fillRate, 0, 1);
    RangeProblem(out, "loadFailureRate", loadFailureRate, 0, 1);
    RangeProblem(out, "showFailureRate", showFailureRate, 0, 1);
    // The lower limit is -1 and not 0, because a negative ping means no answer.
    RangeProblem(out, "pingMs", pingMs, -1, kMaxPingMs);
    RangeProblem(out, "interstitialSeconds", interstitialSeconds, 0, kMaxSeconds);
    RangeProblem(out, "rewardedSeconds", rewardedSeconds, 0, kMaxSeconds);
    RangeProblem(out, "initializeSeconds", initializeSeconds, 0, kMaxSeconds);
    return out;
}

// Uses the same limits as Problems, which must stay in step. A fillRate of 1.5 becomes 1, and a
// pingMs of -20 becomes -1, which still means no answer.
void HouseAdSettings::Clamp() {
    // NaN fails every comparison: it becomes the lower bound.
    auto clamp = [](float& v, float lo, float hi) { v = v >= lo ? std::min(v, hi) : lo; };
    clamp(loadDelaySeconds, 0, kMaxSeconds);
    clamp(fillRate, 0, 1);
    clamp(loadFailureRate, 0, 1);
    clamp(showFailureRate, 0, 1);
    pingMs = std::clamp(pingMs, -1, kMaxPingMs);
    clamp(interstitialSeconds, 0, kMaxSeconds);
    clamp(rewardedSeconds, 0, kMaxSeconds);
    clamp(initializeSeconds, 0, kMaxSeconds);
}

HouseAdSettings HouseAdSettings::Load(const engine::DataFolder& folder) {
    HouseAdSettings settings;
    std::optional<std::string> text = folder.ReadText(fileName);
    // A missing file is normal and gives the defaults without a warning.
    if (!text) return settings;
    std::string error;
    if (!engine::FromJsonText(*text, settings, &error)) {
        engine::Log::Warning(
            fmt::format("{} is not usable ({}); the house ads keep their defaults", fileName, error));
        // Returns a fresh object, since a failed parse may already have changed some members of
        // the other.
        return HouseAdSettings{};
    }
    // The problems must be collected before Clamp, which removes them.
    for (const std::string& problem : settings.Problems())
        engine::Log::Warning(problem + "; the nearest value is used");
    settings.Clamp();
    return settings;
}

// Returns a reference to the stored settings, so a caller can override single values for everyone
// who asks later. Changes last as long as the engine's slot, and the file is not read again.
HouseAdSettings& HouseAdSettings::Current() {
    engine::Engine& engine = engine::Engine::Instance();
    CurrentSettings& current = engine.Slot<CurrentSettings>();
    if (!current.loaded) {
        current.settings = Load(engine.files());
        current.loaded = true;
    }
    return current.settings;
}

} // namespace tessara
