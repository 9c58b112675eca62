#pragma once
// The settings-store flags the ads read, and the device's reachability.

namespace tessara {

class AdConstants {
public:
    // Written by the unlimited-play purchase: banners, rectangles, interstitials and app-open ads stop.
    static constexpr const char* removeAdsKey = "RemoveAds";
    // Written when the player accepts the privacy policy.
    static constexpr const char* privacyPolicyKey = "PrivacyPolicy";

    static bool AdsRemoved();
    static bool PolicyAccepted();
    static bool InternetAvailable();
};

} // namespace tessara
