#pragma once
// Which ad unit an impression came from, for the revenue reports.

#include <string>

namespace tessara {

enum class AdFormat { Banner = 0, MREC = 1, Interstitial = 2, Rewarded = 3, AppOpen = 4, NativeAd = 5 };

struct AdImpressionData {
    // The ad unit's position in its id list.
    int Index = 0;
    std::string AdUnit;
    AdFormat Format = AdFormat::Banner;
};

} // namespace tessara
