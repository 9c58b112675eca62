/*
 * Pins down the stored text of a player record and how it is read back. The tests compare the
 * default text character by character, send a fully filled record through writing and parsing, and
 * then feed the parser wrong members, text that is no record and extreme input. A bad member falls
 * back to its default, whereas text that is not a JSON object gives no record at all.
 */
#include "persistence/PlayerData.h"

#include <gtest/gtest.h>

namespace tessara {
namespace {

// Member names and their order are part of the stored format, so renaming or moving a field breaks
// this comparison.
constexpr const char* kDefaultRecord =
    R"({"highestScore":0,"highestScore2":0,"previousHighestScore":0,"fb_id":"","isTutorialComplete":false,)"
    R"("gotSorvantoReward":false,"acceleratorUsed":false,"starterPackEndTime":"","starterPackDisabled":false,)"
    R"("temporaryUnlimitedPlayeEndTime":"","boosterTimeDictionary":{"keys":[],"values":[]},"unlockedStyles":[],)"
    R"("invitedFirendCount":0,"selectedStyleId":"","lastDailyGiftDate":"","giftStreak":0,"bestGiftStreak":0})";

// Every field differs from its default, and the numbers are all distinct, so a field that is
// skipped or swapped with another shows up in the round trip.
PlayerData FullRecord() {
    PlayerData d;
    d.highestScore = 1;
    d.highestScore2 = 2;
    d.previousHighestScore = 3;
    d.fb_id = "fb-42";
    d.isTutorialComplete = true;
    d.gotSorvantoReward = true;
    d.acceleratorUsed = true;
    d.starterPackEndTime = "2026-03-13 12:00:00";
    d.starterPackDisabled = true;
    d.temporaryUnlimitedPlayeEndTime = "2026-03-12 12:00:00";
    d.boosterTimeDictionary.Add(BoosterType::Detonator, "2026-03-10 11:00:00");
    d.unlockedStyles = {"classic", "deepseacathedral"};
    d.invitedFirendCount = 4;
    d.selectedStyleId = "classic";
    d.lastDailyGiftDate = "2026-03-10 00:00:00";
    d.giftStreak = 5;
    d.bestGiftStreak = 6;
    return d;
}

TEST(PlayerDataTest, DefaultRecordHasTheExactStoredText) {
    EXPECT_EQ(PlayerData{}.ToJsonText(false), kDefaultRecord);
    std::string indented = PlayerData{}.ToJsonText(true);
    EXPECT_NE(indented.find("\n  \"highestScore\": 0,\n  \"highestScore2\": 0,"), std::string::npos)
        << indented;
    EXPECT_EQ(PlayerData::Parse(indented), PlayerData{});
}

TEST(PlayerDataTest, EveryFieldRoundTrips) {
    PlayerData full = FullRecord();
    EXPECT_EQ(PlayerData::Parse(full.ToJsonText(false)), full);
    EXPECT_EQ(PlayerData::Parse(full.ToJsonText(true)), full);
}

TEST(PlayerDataTest, MissingWrongAndUnknownMembersKeepDefaults) {
    // Each bad member is dropped by itself: a list with one wrong element is dropped whole,
    // 99999999999 does not fit the field, and 1 is not taken as true. Only the streak of 3 is
    // read.
    auto data = PlayerData::Parse(
        R"({"highestScore2":"lots","giftStreak":3,"fb_id":7,"unlockedStyles":["a",1],"extra":{"x":1},)"
        R"("previousHighestScore":99999999999,"isTutorialComplete":1,"boosterTimeDictionary":null})");
    ASSERT_TRUE(data);
    PlayerData expected;
    expected.giftStreak = 3;
    EXPECT_EQ(*data, expected);
}

TEST(PlayerDataTest, TextThatIsNotARecordIsAnError) {
    // Valid JSON such as 42 or null is refused too, because a record must be an object.
    for (const char* text : {"", "{", "[1,2]", "42", "null", "{\"highestScore\":}"}) {
        std::string error;
        EXPECT_FALSE(PlayerData::Parse(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(PlayerDataTest, HostileTextNeverCrashesTheReader) {
    const std::string full = FullRecord().ToJsonText(false);
    // Every truncation of a real record is either an error or a record made of what was complete.
    for (std::size_t length = 0; length < full.size(); ++length)
        (void)PlayerData::Parse(full.substr(0, length));
    // The deep nesting would exhaust the stack of a parser that recurses without a limit, and
    // 1e400 is too large for a double. The last text is given an explicit length so that it does
    // not end at its zero byte.
    const std::string hostile[] = {
        std::string(200000, '['),
        "{\"boosterTimeDictionary\":" + std::string(100000, '{'),
        R"({"highestScore2":1e400,"giftStreak":-9223372036854775809,"fb_id":"\ud800"})",
        std::string("{\"fb_id\":\"a\0b\"}", 14),
    };
    for (const std::string& text : hostile) {
        std::optional<PlayerData> data = PlayerData::Parse(text);
        // The parser may accept or refuse these texts, but an accepted one must not yield a
        // made-up score.
        if (data) {
            EXPECT_EQ(data->highestScore2, 0);
        }
    }
}

} // namespace
} // namespace tessara
