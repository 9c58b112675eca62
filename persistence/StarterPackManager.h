#pragma once
// The one-time starter pack offer. It is static and keeps no state of its own: everything lives in
// the player record (PlayerDataManager), which saves and uploads each change.
//
// The offer becomes possible once the player has used the score accelerator. The first time the main
// menu then asks IsOfferActive, a 72-hour offer begins. It ends for good when it is bought or when a
// countdown finds it expired (GetTimeLeft); until a countdown notices, an expired offer still counts
// as active.

#include <string>

namespace tessara {

class StarterPackManager {
public:
    StarterPackManager() = delete;

    // Length of the offer from the moment it begins.
    static constexpr int offerHours = 72;

    // Whether the offer's button shows; begins the offer when the player has just become eligible.
    static bool IsOfferActive();
    // The offer ends offerHours from now.
    static void BeginOffer();
    // Clears the end time and disables the offer for good.
    static void EndOffer();
    // The starter pack was bought: a small energy pack, 48 hours of unlimited play, and the offer ends.
    static void OfferPurchased();
    // "HH:MM:SS" until the offer ends; "00:00:00" when none runs. An offer found over - or one whose
    // end time does not read as a date-time, which could never end otherwise - is ended here.
    static std::string GetTimeLeft();
};

} // namespace tessara
