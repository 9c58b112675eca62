#pragma once
// How the house ad network behaves, so that a tester can make every path of the ads happen: how long a
// load takes, how often a request is filled, how often a load or a show fails, how long the ping takes
// and how long the full-screen cards run. Read from "house_ads.json" in the data folder when it is there
// (every member optional); the command line can override single values afterwards.

#include "engine/platform/JsonRecord.h"

#include <string>
#include <vector>

namespace engine {
class DataFolder;
}

namespace tessara {

struct HouseAdSettings {
    static constexpr const char* fileName = "house_ads.json";

    // Seconds from a request to its answer.
    float loadDelaySeconds = 1.5f;
    // Share of requests that get an ad (0..1); the others answer "No fill.".
    float fillRate = 1.0f;
    // Share of requests that fail with a network error (0..1), checked before the fill.
    float loadFailureRate = 0.0f;
    // Share of shows that fail to open (0..1).
    float showFailureRate = 0.0f;
    // The ping's answer in milliseconds; negative: the ping never answers.
    int pingMs = 80;
    // Seconds before an interstitial card can be closed, and before a rewarded card grants its reward.
    float interstitialSeconds = 5.0f;
    float rewardedSeconds = 15.0f;
    // Seconds the networks take to start.
    float initializeSeconds = 0.5f;

    void Write(engine::JsonWriter& w) const;
    void Read(const engine::JsonReader& r);

    // The problems of out-of-range values, one line each; empty when usable.
    std::vector<std::string> Problems() const;
    // Puts every value into its range.
    void Clamp();

    // The settings of the running engine: the data folder's file on first use, then any overrides.
    static HouseAdSettings& Current();
    // Reads the file from `folder` over the defaults; a malformed or out-of-range file is logged and the
    // usable values are kept.
    static HouseAdSettings Load(const engine::DataFolder& folder);
};

} // namespace tessara
