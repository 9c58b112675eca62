#pragma once
// The player's lasting record: high score, the social-network id it belongs to, tutorial and offer
// flags, end times of timed passes, booster last-use times, styles and the daily-gift streak.
// It is a plain value; PlayerDataManager owns the live copy.
//
// Its JSON text is the one stored under the settings key "PlayerData" and sent to the studio server
// as "user_data", which sends it back later, so member names and order are fixed: they are the
// field names below in this order (the misspellings are part of the format). Every point in time is
// a local date-time text to the second (engine::DateTime's stored form); an empty text means unset.

#include "engine/platform/JsonRecord.h"
#include "infra/BoosterType.h"
#include "persistence/SerializableDictionary.h"

#include <optional>
#include <string>
#include <vector>

namespace tessara {

// Readable booster name for log texts: "Drill", "Detonator", "Undo" (other values as their number).
std::string BoosterTypeName(BoosterType type);
// Lets SerializableDictionary name booster keys in its log texts.
inline std::string DictionaryKeyName(BoosterType type) {
    return BoosterTypeName(type);
}

struct PlayerData {
    // For each booster that is cooling down: the date-time text of the use that started it.
    using BoosterUsedDictionary = SerializableDictionary<BoosterType, std::string>;

    int highestScore = 0;         // high score of older versions; read only by the score migration
    int highestScore2 = 0;        // the current high score
    int previousHighestScore = 0; // high score at the last friends check; fallback for a corrupt one
    std::string fb_id;            // social-network id the record belongs to; empty when never linked
    bool isTutorialComplete = false;
    bool gotSorvantoReward = false;
    bool acceleratorUsed = false;
    std::string starterPackEndTime; // empty while no starter pack offer has started
    bool starterPackDisabled = false;
    std::string temporaryUnlimitedPlayeEndTime; // empty when none was granted
    BoosterUsedDictionary boosterTimeDictionary;
    std::vector<std::string> unlockedStyles; // in the order they were unlocked
    int invitedFirendCount = 0;
    std::string selectedStyleId;   // empty until one is chosen
    std::string lastDailyGiftDate; // server date of the last daily-gift check
    int giftStreak = 0;
    int bestGiftStreak = 0;

    // The plain-record JSON members, in field order (engine/JsonRecord.h). Reading keeps the current
    // value of a member that is missing or of the wrong type and ignores unknown members.
    void Write(engine::JsonWriter& writer) const;
    void Read(const engine::JsonReader& reader);

    // Indented (one member per line, as stored on the device) or compact (as sent to the server).
    std::string ToJsonText(bool indented) const;
    // Reads a record from text on top of a new record. Text that is not a JSON object gives nullopt,
    // with the reason in `error` when it is given. Members present with an unusable value (a high
    // score stored as text, a number beyond 32 bits) keep the new-record value and, when `unusable`
    // is given, are listed there.
    static std::optional<PlayerData> Parse(const std::string& text, std::string* error = nullptr,
                                           std::vector<std::string>* unusable = nullptr);

    friend bool operator==(const PlayerData&, const PlayerData&) = default;
};

} // namespace tessara
