/*
 * Exercises the player data manager from loading and repair through changes, booster cooldowns and
 * gift streaks to merging with server records. A typical test writes text or a record into the
 * settings store, drops the live record with Restart, and lets its next manager call do the
 * loading. Results are checked both in the live record and in the text that a later start would
 * read, which shows whether a change was really stored. Upload requests reach a counting handler,
 * and time moves only when a test sets the clock.
 */
#include "PlayerDataFixture.h"

#include "infra/EventAggregator.h"
#include "infra/Messages.h"
#include "progression/StyleManager.h"

#include <vector>

namespace tessara::test {
namespace {

using namespace std::chrono_literals;

// Collects messages for as long as it lives. It subscribes in its constructor, so a test must
// create it before the calls it watches, and it unsubscribes in its destructor so that no message
// is sent to a destroyed listener.
struct RewardListener : Events::IHandle<Events::DailyRewardMessage>,
                        Events::IHandle<Events::UnlimitedGameplayPurchasedMessage> {
    RewardListener() { Events::EventAggregator::Subscribe(this); }
    ~RewardListener() override { Events::EventAggregator::Unsubscribe(this); }
    void Handle(const Events::DailyRewardMessage& m) override { streaks.push_back(m.streak); }
    void Handle(const Events::UnlimitedGameplayPurchasedMessage&) override { ++unlimited; }
    // Kept in order of arrival, so back() is the streak of the latest message.
    std::vector<int> streaks;
    int unlimited = 0;
};

// Adds an upload counter to the engine fixture. Storing and uploading are checked separately,
// because some changes are written to the store without asking for an upload.
class PlayerDataManagerTest : public PlayerDataTestBase {
protected:
    // The base must run first: it creates the engine that the manager binds to, and the handler is
    // lost when a new engine takes over.
    void SetUp() override {
        PlayerDataTestBase::SetUp();
        CountUploads();
    }
    void CountUploads() {
        PlayerDataManager::SetUploadHandler([this] { ++uploads; });
    }
    // Writes the record straight into the store, past the manager, so neither its checks nor an
    // upload take part. The restart makes the next manager call load this text, and the handler is
    // installed again afterwards so that counting goes on.
    void StoreRecord(const PlayerData& data) {
        settings().SetString("PlayerData", data.ToJsonText(true));
        Restart();
        CountUploads();
    }
    int uploads = 0;
};

// --- Loading -------------------------------------------------------------------------------------

TEST_F(PlayerDataManagerTest, OlderFileIsMigratedStoredAsReadAndDeleted) {
    // The input scores are those in the older file; the expected ones are those in the live record
    // after loading.
    struct Case {
        int legacy, current;
        int expectLegacy, expectCurrent;
        bool expectDropLog;
    };
    // The limit itself is still accepted. 70000 is over 60000, so it is dropped to 0 and the
    // current score stays 500; 60000 is kept and, being higher than 100, also becomes the current
    // score.
    for (const Case& c : {Case{70000, 500, 0, 500, true}, Case{60000, 100, 60000, 60000, false}}) {
        PlayerData old;
        old.highestScore = c.legacy;
        old.highestScore2 = c.current;
        std::string text = old.ToJsonText(true);
        ASSERT_TRUE(files().WriteText("PlayerData.json", text));
        Restart();
        // The capture has to exist before the HighScore call below, since that call does the
        // loading and writes the log line.
        engine::LogCapture log;
        EXPECT_EQ(PlayerDataManager::HighScore(), c.expectCurrent) << c.legacy;
        EXPECT_EQ(PlayerDataManager::Data().highestScore, c.expectLegacy) << c.legacy;
        EXPECT_EQ(log.Contains("Deleted old score because over 60k"), c.expectDropLog) << c.legacy;
        EXPECT_FALSE(files().Exists("PlayerData.json"));
        // The store receives the file's text unchanged, not the migrated values. In the first case
        // it still holds 70000 while the live record already has 0.
        EXPECT_EQ(settings().GetString("PlayerData"), text);
    }
}

TEST_F(PlayerDataManagerTest, StoredRecordIsReadWithoutMigrationAndRepaired) {
    PlayerData stored;
    stored.highestScore = 70000; // only the older file is migrated
    // Above the highest accepted score of 1000000, so loading falls back to the previous high
    // score, here 1500.
    stored.highestScore2 = 2000000;
    stored.previousHighestScore = 1500;
    stored.unlockedStyles = {"a"};
    StoreRecord(stored);
    EXPECT_EQ(PlayerDataManager::Data().highestScore, 70000);
    EXPECT_EQ(PlayerDataManager::HighScore(), 1500);
    EXPECT_TRUE(PlayerDataManager::IsStyleUnlocked("a"));
    // Style ids are compared with case.
    EXPECT_FALSE(PlayerDataManager::IsStyleUnlocked("A"));
}

// An empty file is dropped silently, while unreadable text is logged once and copied to a separate
// key. In both cases the file is deleted and the score of 321 comes from the settings store.
TEST_F(PlayerDataManagerTest, EmptyOrUnreadableOlderFileNeverHidesTheStoredRecord) {
    PlayerData stored;
    stored.highestScore2 = 321;
    settings().SetString("PlayerData", stored.ToJsonText(true));
    for (const char* fileText : {"", "{not json"}) {
        ASSERT_TRUE(files().WriteText("PlayerData.json", fileText));
        Restart();
        engine::LogCapture log;
        EXPECT_EQ(PlayerDataManager::HighScore(), 321) << fileText;
        EXPECT_FALSE(files().Exists("PlayerData.json"));
        EXPECT_EQ(log.Count(engine::LogLevel::Error), *fileText ? 1 : 0);
    }
    // The key ends in the clock's date and time without separators, here 2026-03-10 12:00:00. The
    // copy comes from the second round, as the empty file leaves nothing to keep.
    EXPECT_EQ(settings().GetString("PlayerData.unreadable.20260310120000"), "{not json");
}

// A bad score costs the player only that score. The whole original text is copied aside before a
// later save can overwrite it, and the other members are still read.
TEST_F(PlayerDataManagerTest, WrongTypedOrOutOfRangeHighScoresAreKeptAsideBeforeTheNextSave) {
    struct Case {
        const char* stored; // the "highestScore2" member as stored
        const char* logged; // part of the log line
        int highScore;      // what the game goes on with
    };
    // The last value is 2^32 + 5, which would turn into a plausible 5 if it were cut to 32 bits.
    // The value -40 is a proper integer and is caught by the range check instead, hence its
    // different log text.
    const Case cases[] = {
        {R"("1500")", "highestScore2", 0},  {"1500.5", "highestScore2", 0},
        {"null", "highestScore2", 0},       {"-40", "lies outside 0 to 1000000", 0},
        {"4294967301", "highestScore2", 0},
    };
    for (const Case& c : cases) {
        const std::string text = std::string(R"({"highestScore2":)") + c.stored +
                                 R"(,"unlockedStyles":["neon","dusk"],"giftStreak":4})";
        // The clock stands still, so each case uses the same key for its copy. Without clearing, a
        // copy left by the case before could be mistaken for this one's.
        settings().DeleteAll();
        settings().SetString("PlayerData", text);
        Restart();
        engine::LogCapture log;
        EXPECT_EQ(PlayerDataManager::HighScore(), c.highScore) << c.stored;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.logged)) << c.stored;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "PlayerData.unreadable.20260310120000"))
            << c.stored;
        EXPECT_EQ(settings().GetString("PlayerData.unreadable.20260310120000"), text) << c.stored;
        // Everything else of the record is still the player's.
        EXPECT_TRUE(PlayerDataManager::IsStyleUnlocked("dusk")) << c.stored;
        EXPECT_EQ(PlayerDataManager::Data().giftStreak, 4) << c.stored;
    }
    // A readable record is read without a copy or a complaint.
    settings().DeleteAll();
    // A number written with a decimal point is accepted when its value is whole, unlike 1500.5
    // above.
    settings().SetString("PlayerData", R"({"highestScore2":1500.0})");
    Restart();
    engine::LogCapture log;
    EXPECT_EQ(PlayerDataManager::HighScore(), 1500);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_FALSE(settings().HasKey("PlayerData.unreadable.20260310120000"));
}

TEST_F(PlayerDataManagerTest, MalformedStoredTextIsKeptAsideAndAFreshRecordStarts) {
    // The texts fail in different ways: an object that is cut off, valid JSON that is not an
    // object, and bytes that are not valid UTF-8.
    for (const char* text : {"{\"highestScore2\": 5", "[]", "\xff\xfe garbage"}) {
        settings().SetString("PlayerData", text);
        Restart();
        engine::LogCapture log;
        EXPECT_EQ(PlayerDataManager::Data(), PlayerData{}) << text;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "PlayerData.unreadable.20260310120000")) << text;
        // The copy is byte for byte, even for text that is not UTF-8. With the clock unchanged,
        // each round replaces the copy of the round before.
        EXPECT_EQ(settings().GetString("PlayerData.unreadable.20260310120000"), text);
    }
    PlayerDataManager::SetHighscore(10); // the first change stores a readable record again
    EXPECT_EQ(Stored().highestScore2, 10);
}

// The manager's state belongs to one engine. Once the engine is replaced, the score of 900, which
// lived in the old in-memory settings, is gone and so is the upload handler.
TEST_F(PlayerDataManagerTest, NewEngineLoadsItsOwnRecord) {
    PlayerDataManager::SetHighscore(900);
    // Destroyed explicitly, because assigning the new engine directly would construct it while the
    // old one still existed.
    engine_.reset();
    engine::EngineConfig config;
    config.inMemorySettings = true;
    engine_ = std::make_unique<engine::Engine>(config);
    EXPECT_EQ(PlayerDataManager::HighScore(), 0);
    PlayerDataManager::ClearUnlockedStyles(); // the old engine's upload handler is gone
    // The one upload is from SetHighscore; clearing the styles on the new engine reaches no
    // counter.
    EXPECT_EQ(uploads, 1);
}

// Init works on the record it is given, so this test needs no engine fixture.
TEST(PlayerDataManagerInitTest, RepairsTheHighScore) {
    struct Case {
        int score, previous, expectScore, expectPrevious;
    };
    // A score outside 0 to 1000000 is replaced by the previous one: 2000000 with 1500 gives 1500,
    // and with 0 gives 0. A valid score fills in a previous score of 0, so 500/0 becomes 500/500,
    // but leaves an existing one alone, as 1000000/3 shows. That last case also proves that the
    // upper limit is inclusive.
    for (const Case& c : {Case{2000000, 0, 0, 0}, Case{2000000, 1500, 1500, 1500}, Case{-5, 0, 0, 0},
                          Case{-5, 40, 40, 40}, Case{500, 0, 500, 500}, Case{1000000, 3, 1000000, 3}}) {
        PlayerData d;
        d.highestScore2 = c.score;
        d.previousHighestScore = c.previous;
        PlayerDataManager::Init(d);
        EXPECT_EQ(d.highestScore2, c.expectScore) << c.score << "/" << c.previous;
        EXPECT_EQ(d.previousHighestScore, c.expectPrevious) << c.score << "/" << c.previous;
    }
}

// --- Changes -------------------------------------------------------------------------------------

TEST_F(PlayerDataManagerTest, HighScoreKeepsOnlyStrictlyHigherScores) {
    PlayerDataManager::SetHighscore(500);
    EXPECT_EQ(uploads, 1);
    EXPECT_EQ(Stored().highestScore2, 500);
    engine::LogCapture log;
    // An equal score is refused like a lower one: it is logged and causes no upload.
    PlayerDataManager::SetHighscore(500);
    EXPECT_TRUE(
        log.Contains("Cannot save 500 to highscore that is smaller than the current highscore of 500"));
    EXPECT_EQ(uploads, 1);

    // The override skips the comparison, so 20 replaces 500. Passing false stores the value
    // without an upload.
    PlayerDataManager::OverrideHighscore(20, false);
    EXPECT_EQ(Stored().highestScore2, 20);
    EXPECT_EQ(uploads, 1);
}

TEST_F(PlayerDataManagerTest, EveryChangeIsStoredAtOnce) {
    PlayerDataManager::SetTutorialCompleted();
    PlayerDataManager::SorvantoRewardReceived();
    PlayerDataManager::SetAcceleratorUsed();
    PlayerDataManager::SetAcceleratorUsed(); // already set: no second upload
    PlayerDataManager::SetStarterPackEndTime("2026-03-13 12:00:00");
    PlayerDataManager::SetInvitedFriendCount(3);
    PlayerDataManager::SetSelectedStyleId("classic");
    PlayerDataManager::UnlockStyle("classic");
    PlayerDataManager::UnlockStyle("classic");
    PlayerDataManager::UnlockStyle("neon");
    // Ten calls lead to six uploads, so storing a change and uploading it are not the same thing.
    // If a setter starts or stops uploading, this count has to change with it.
    EXPECT_EQ(uploads, 6);
    EXPECT_TRUE(PlayerDataManager::ShouldOfferStarterPack());
    PlayerDataManager::DisableStarterPack();
    // The second call finds the pack already disabled, so the count rises by one and not by two.
    PlayerDataManager::DisableStarterPack();
    EXPECT_EQ(uploads, 7);
    EXPECT_FALSE(PlayerDataManager::ShouldOfferStarterPack());
    EXPECT_EQ(PlayerDataManager::GetStylesJson(), R"(["classic","neon"])");
    // Nothing is left only in memory at this point: a restart would give back exactly the live
    // record.
    EXPECT_EQ(Stored(), PlayerDataManager::Data());
    EXPECT_EQ(PlayerDataManager::GetUserDataJson(), PlayerDataManager::Data().ToJsonText(false));

    PlayerDataManager::SetPreviousHighScore(77); // carried by the next save only
    EXPECT_EQ(Stored().previousHighestScore, 0);
    PlayerDataManager::ClearUnlockedStyles();
    // ClearUnlockedStyles writes the whole record, which is how the waiting value of 77 gets
    // stored.
    EXPECT_EQ(Stored().previousHighestScore, 77);
    EXPECT_EQ(PlayerDataManager::GetStylesJson(), "[]");
}

TEST_F(PlayerDataManagerTest, ClearDataStartsANewRecordAndTellsListeners) {
    PlayerDataManager::SetHighscore(40);
    int cleared = 0;
    // The connection is held in a variable so that the listener stays connected during ClearData.
    engine::Connection onDataCleared = PlayerDataManager::OnDataCleared().Connect([&] {
        ++cleared;
        EXPECT_EQ(Stored().highestScore2, 0); // stored before the listeners run
    });
    PlayerDataManager::ClearData();
    EXPECT_EQ(cleared, 1);
    // One upload is from SetHighscore and one from ClearData.
    EXPECT_EQ(uploads, 2);
    EXPECT_EQ(PlayerDataManager::Data(), PlayerData{});
}

TEST_F(PlayerDataManagerTest, PayingUserAndUnlimitedPlayAreSettingsFlags) {
    RewardListener listener;
    EXPECT_FALSE(PlayerDataManager::IsPayingUser());
    PlayerDataManager::SetPayingUser();
    EXPECT_TRUE(PlayerDataManager::IsPayingUser());
    EXPECT_FALSE(settings().HasKey("PlayerData")); // the record itself is not written

    // All three boosters get a running time first, so that the check below can tell which ones
    // unlimited play removes.
    PlayerDataManager::SaveBoosterUsedTime(BoosterType::Drill);
    PlayerDataManager::SaveBoosterUsedTime(BoosterType::Undo);
    PlayerDataManager::SaveBoosterUsedTime(BoosterType::Detonator);
    // Being a paying user does not by itself give unlimited play.
    EXPECT_FALSE(PlayerDataManager::HasUnlimitedPlay());
    PlayerDataManager::SetUnlimitedPlay();
    EXPECT_TRUE(PlayerDataManager::HasUnlimitedPlay());
    EXPECT_EQ(listener.unlimited, 1);
    // Unlimited play clears the times of the drill and the detonator, while the undo booster keeps
    // its own.
    EXPECT_EQ(Stored().boosterTimeDictionary.Keys(), std::vector{BoosterType::Undo});
    // Each of the three booster saves uploads once, which leaves one upload for the two purchase
    // calls together.
    EXPECT_EQ(uploads, 4);
}

// The end is the current time plus 48 hours: 10 March 12:00 gives 12 March 12:00. The end itself
// no longer counts, so play is still unlimited at 11:59:59 and over at 12:00:00.
TEST_F(PlayerDataManagerTest, TemporaryUnlimitedPlayLastsFortyEightHours) {
    RewardListener listener;
    PlayerDataManager::SaveBoosterUsedTime(BoosterType::Detonator);
    EXPECT_FALSE(PlayerDataManager::HasTemporaryUnlimitedPlay());
    PlayerDataManager::SetTemporaryUnlimitedPlay();
    EXPECT_EQ(PlayerDataManager::TemporaryUnlimitedPlayEndTime(), "2026-03-12 12:00:00");
    // The detonator was used a moment ago, yet temporary unlimited play makes it ready at once.
    EXPECT_TRUE(PlayerDataManager::IsBoosterReady(BoosterType::Detonator));
    // The purchase message belongs to permanent unlimited play only.
    EXPECT_EQ(listener.unlimited, 0);
    SetNow("2026-03-12 11:59:59");
    EXPECT_TRUE(PlayerDataManager::HasTemporaryUnlimitedPlay());
    SetNow("2026-03-12 12:00:00");
    EXPECT_FALSE(PlayerDataManager::HasTemporaryUnlimitedPlay());

    PlayerData stored = PlayerDataManager::Data();
    // An end time that cannot be read counts as no unlimited play, not as one without an end.
    stored.temporaryUnlimitedPlayeEndTime = "someday";
    StoreRecord(stored);
    EXPECT_FALSE(PlayerDataManager::HasTemporaryUnlimitedPlay());
}

// --- Booster cooldowns ---------------------------------------------------------------------------

TEST_F(PlayerDataManagerTest, BoosterCooldownRunsFromItsFirstUse) {
    // Lengths are in seconds. With one hour for the drill, a check 30 minutes after its use must
    // find 1800 seconds left.
    PlayerDataManager::SetCooldownProvider(
        [](BoosterType type) { return type == BoosterType::Drill ? 3600.0 : 0.0; });
    engine::LogCapture log;
    PlayerDataManager::SaveBoosterUsedTime(BoosterType::Drill);
    EXPECT_TRUE(log.Contains("Save Booster Time : Drill >> 2026-03-10 12:00:00"));
    EXPECT_EQ(Stored().boosterTimeDictionary[BoosterType::Drill], "2026-03-10 12:00:00");

    SetNow("2026-03-10 12:30:00");
    EXPECT_EQ(PlayerDataManager::GetBoosterCooldown(BoosterType::Drill), 1800s);
    EXPECT_FALSE(PlayerDataManager::IsBoosterReady(BoosterType::Drill));
    PlayerDataManager::SaveBoosterUsedTime(BoosterType::Drill); // a second use keeps the first time
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Dictionary already has key : Drill"));
    // Had the second use replaced the stored time, the full 3600 seconds would be left here.
    EXPECT_EQ(PlayerDataManager::GetBoosterCooldown(BoosterType::Drill), 1800s);

    // The cooldown ended while the game was closed: ready, and the entry is gone without an upload.
    int uploadsBefore = uploads;
    SetNow("2026-03-11 08:00:00");
    // Asking whether the booster is ready is not a pure query: when the cooldown is over, the call
    // also removes the entry and stores the record.
    EXPECT_TRUE(PlayerDataManager::IsBoosterReady(BoosterType::Drill));
    EXPECT_TRUE(log.Contains("Booster Cooldown reset : Drill"));
    EXPECT_FALSE(Stored().boosterTimeDictionary.ContainsKey(BoosterType::Drill));
    EXPECT_EQ(uploads, uploadsBefore);

    // A booster without an entry has no time left, but asking for it is logged as an error.
    EXPECT_EQ(PlayerDataManager::GetBoosterCooldown(BoosterType::Undo), 0s);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Cannot find Booster type Undo on dictionary!"));
    PlayerDataManager::SaveBoosterUsedTime(BoosterType::Undo);
    PlayerDataManager::ResetBoosterCooldown(BoosterType::Undo, true);
    // One upload is from saving the time and one from the reset, which is told to upload by its
    // second argument.
    EXPECT_EQ(uploads, uploadsBefore + 2);
}

TEST_F(PlayerDataManagerTest, ARecordAskedBeforeAnyBoosterBarKeepsARunningCooldown) {
    // Nothing has installed a cooldown length: the record reads the shipped booster table itself
    // (the drill cools down for 6 h, the detonator for 8 h).
    PlayerDataManager::SaveBoosterUsedTime(BoosterType::Drill);
    PlayerDataManager::SaveBoosterUsedTime(BoosterType::Detonator);
    // One hour has passed, so 5 of the drill's 6 hours and 7 of the detonator's 8 must remain.
    SetNow("2026-03-10 13:00:00");
    EXPECT_FALSE(PlayerDataManager::IsBoosterReady(BoosterType::Drill));
    EXPECT_FALSE(PlayerDataManager::IsBoosterReady(BoosterType::Detonator));
    EXPECT_EQ(PlayerDataManager::GetBoosterCooldown(BoosterType::Drill), 5h);
    EXPECT_EQ(PlayerDataManager::GetBoosterCooldown(BoosterType::Detonator), 7h);
    // The readiness checks above remove entries whose cooldown is over, so a length wrongly taken
    // as 0 would have erased these two for good.
    EXPECT_TRUE(Stored().boosterTimeDictionary.ContainsKey(BoosterType::Drill)) << "still stored";
    EXPECT_TRUE(Stored().boosterTimeDictionary.ContainsKey(BoosterType::Detonator));
}

TEST_F(PlayerDataManagerTest, UnreadableBoosterTimeNeverBlocksTheBooster) {
    PlayerDataManager::SetCooldownProvider([](BoosterType) { return 3600.0; });
    PlayerData stored;
    stored.boosterTimeDictionary.Add(BoosterType::Detonator, "yesterday-ish");
    // Read with the month first, this is 10 March 11:30, half an hour before the test clock. With
    // a one-hour cooldown, 1800 seconds are left.
    stored.boosterTimeDictionary.Add(BoosterType::Drill, "3/10/2026 11:30:00 AM"); // another device's form
    StoreRecord(stored);
    // Installed again because StoreRecord has restarted the manager in between.
    PlayerDataManager::SetCooldownProvider([](BoosterType) { return 3600.0; });
    engine::LogCapture log;
    EXPECT_EQ(PlayerDataManager::GetBoosterCooldown(BoosterType::Detonator), 0s);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "FormatException! Date Time invalid : yesterday-ish"));
    // Asking for the remaining time leaves the unreadable entry in place; the readiness check on
    // the next line is what removes it.
    EXPECT_TRUE(PlayerDataManager::Data().boosterTimeDictionary.ContainsKey(BoosterType::Detonator));
    EXPECT_TRUE(PlayerDataManager::IsBoosterReady(BoosterType::Detonator));
    EXPECT_FALSE(Stored().boosterTimeDictionary.ContainsKey(BoosterType::Detonator));
    EXPECT_EQ(PlayerDataManager::GetBoosterCooldown(BoosterType::Drill), 1800s);
}

// --- Daily gift ----------------------------------------------------------------------------------

TEST_F(PlayerDataManagerTest, GiftStreakCountsConsecutiveServerDays) {
    RewardListener listener;
    struct Step {
        const char* date;
        int expectStreak, expectBest;
        bool expectMessage;
    };
    // Only the stored date is compared with the new one. Going back to 5 March gives no gift
    // message but still stores that date, so 6 March is then the day after it and raises the
    // streak from 1 to 2.
    const Step steps[] = {
        {"2026-03-01", 1, 1, true},                              // the very first gift
        {"2026-03-02", 2, 2, true},                              // the next day
        {"2026-03-02", 2, 2, false},                             // the same day again
        {"2026-03-03", 3, 3, true},  {"2026-03-06", 1, 3, true}, // days skipped: starts again, the best stays
        {"2026-03-05", 1, 3, false}, // a server date that went back counts as no new day
        {"2026-03-06", 2, 3, true},
    };
    for (const Step& s : steps) {
        size_t messagesBefore = listener.streaks.size();
        PlayerDataManager::SetGiftDate(At(s.date));
        SCOPED_TRACE(s.date);
        EXPECT_EQ(Stored().giftStreak, s.expectStreak);
        EXPECT_EQ(PlayerDataManager::BestGiftStreak(), s.expectBest);
        EXPECT_EQ(Stored().lastDailyGiftDate, At(s.date).ToString());
        // This stops the test when a message is missing, since back() below must not be called on
        // an empty list.
        ASSERT_EQ(listener.streaks.size(), messagesBefore + (s.expectMessage ? 1 : 0));
        if (s.expectMessage) {
            EXPECT_EQ(listener.streaks.back(), s.expectStreak);
        }
    }
    // Gift dates are stored on the device without asking for an upload.
    EXPECT_EQ(uploads, 0);
}

// The streak restarts at 1 instead of going on from 4, because no earlier day can be compared. The
// best streak of 9 does not depend on the date and stays.
TEST_F(PlayerDataManagerTest, UnreadableGiftDateCountsAsNoGiftYet) {
    RewardListener listener;
    PlayerData stored;
    stored.lastDailyGiftDate = "32/13/2026";
    stored.giftStreak = 4;
    stored.bestGiftStreak = 9;
    StoreRecord(stored);
    PlayerDataManager::SetGiftDate(At("2026-03-10"));
    EXPECT_EQ(listener.streaks, std::vector{1});
    EXPECT_EQ(Stored().lastDailyGiftDate, "2026-03-10 00:00:00");
    EXPECT_EQ(Stored().bestGiftStreak, 9);
}

// --- Server records ------------------------------------------------------------------------------

TEST_F(PlayerDataManagerTest, MergeKeepsTheMoreAdvancedValues) {
    // Device and server are each ahead in some fields, so taking either record as a whole would
    // fail the checks below.
    PlayerData device;
    device.highestScore2 = 100;
    device.previousHighestScore = 90;
    device.boosterTimeDictionary.Add(BoosterType::Drill, "2026-03-10 10:00:00");
    device.boosterTimeDictionary.Add(BoosterType::Undo, "unreadable");
    device.unlockedStyles = {"a"};
    device.lastDailyGiftDate = "2026-03-08 00:00:00";
    device.giftStreak = 2;
    device.starterPackEndTime = "2026-03-12 10:00:00";
    device.temporaryUnlimitedPlayeEndTime = "2026-03-11 10:00:00";
    device.invitedFirendCount = 1;
    StoreRecord(device);

    PlayerData server;
    server.highestScore2 = 250;
    server.previousHighestScore = 5;
    server.boosterTimeDictionary.Add(BoosterType::Drill, "2026-03-10 11:00:00");
    server.boosterTimeDictionary.Add(BoosterType::Detonator, "2026-03-10 09:00:00");
    server.boosterTimeDictionary.Add(BoosterType::Undo, "2026-03-10 08:00:00");
    server.unlockedStyles = {"b", "a"};
    server.selectedStyleId = "b";
    server.lastDailyGiftDate = "2026-03-09 00:00:00";
    server.bestGiftStreak = 7;
    server.starterPackEndTime = "not a date";
    server.temporaryUnlimitedPlayeEndTime = "2026-03-11 09:00:00";
    server.acceleratorUsed = true;
    server.invitedFirendCount = 8;
    PlayerDataManager::MergeData(server, "fb-1");

    const PlayerData& merged = Stored();
    EXPECT_EQ(merged.highestScore2, 250);
    EXPECT_EQ(merged.previousHighestScore, 90);
    // The device's entries keep their order, and the booster known only to the server is added at
    // the end.
    EXPECT_EQ(merged.boosterTimeDictionary.Keys(),
              (std::vector{BoosterType::Drill, BoosterType::Undo, BoosterType::Detonator}));
    // The later time wins for the drill, 11:00 over 10:00. For undo the device's text is
    // unreadable, so the server's time is used.
    EXPECT_EQ(
        merged.boosterTimeDictionary.Values(),
        (std::vector<std::string>{"2026-03-10 11:00:00", "2026-03-10 08:00:00", "2026-03-10 09:00:00"}));
    EXPECT_EQ(merged.unlockedStyles, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(merged.selectedStyleId, "b");
    // Neither record sets this flag; the merge does.
    EXPECT_TRUE(merged.isTutorialComplete);
    EXPECT_EQ(merged.lastDailyGiftDate, "2026-03-09 00:00:00");
    // The later gift date is the server's, but its streak of 0 does not replace the device's 2.
    EXPECT_EQ(merged.giftStreak, 2);
    EXPECT_EQ(merged.bestGiftStreak, 7);
    EXPECT_TRUE(merged.acceleratorUsed);
    EXPECT_EQ(merged.starterPackEndTime, "2026-03-12 10:00:00"); // an unreadable server end never wins
    EXPECT_EQ(merged.temporaryUnlimitedPlayeEndTime, "2026-03-11 10:00:00");
    // The invited count stays the device's own, even though the server's 8 is larger.
    EXPECT_EQ(merged.invitedFirendCount, 1);
    EXPECT_EQ(merged.fb_id, "fb-1");
    EXPECT_EQ(merged, PlayerDataManager::Data());
}

TEST_F(PlayerDataManagerTest, MergeOfTheStarterPackKeepsItEndedAndTheEarlierEnd) {
    struct Case {
        bool deviceDisabled;
        const char* deviceEnd;
        bool serverDisabled;
        const char* serverEnd;
        bool expectDisabled;
        const char* expectEnd;
    };
    // A pack disabled on either side stays disabled, and its end time is cleared. Otherwise the
    // earlier end wins, 11 March over 12 March whichever side has it, and an empty end never
    // replaces a set one.
    const Case cases[] = {
        {true, "", false, "2026-03-12 10:00:00", true, ""},
        {false, "2026-03-12 10:00:00", true, "", true, ""},
        {false, "", false, "2026-03-12 10:00:00", false, "2026-03-12 10:00:00"},
        {false, "2026-03-12 10:00:00", false, "2026-03-11 10:00:00", false, "2026-03-11 10:00:00"},
        {false, "2026-03-11 10:00:00", false, "2026-03-12 10:00:00", false, "2026-03-11 10:00:00"},
        {false, "2026-03-11 10:00:00", false, "", false, "2026-03-11 10:00:00"},
    };
    for (const Case& c : cases) {
        PlayerData device;
        device.starterPackDisabled = c.deviceDisabled;
        device.starterPackEndTime = c.deviceEnd;
        StoreRecord(device);
        PlayerData server;
        server.starterPackDisabled = c.serverDisabled;
        server.starterPackEndTime = c.serverEnd;
        PlayerDataManager::MergeData(server, "");
        SCOPED_TRACE(std::string(c.deviceEnd) + " / " + c.serverEnd);
        EXPECT_EQ(Stored().starterPackDisabled, c.expectDisabled);
        EXPECT_EQ(Stored().starterPackEndTime, c.expectEnd);
    }
}

TEST_F(PlayerDataManagerTest, OverrideReplacesTheRecordOfAnotherPlayer) {
    PlayerData device;
    device.fb_id = "someone-else";
    device.highestScore2 = 9000;
    device.unlockedStyles = {"x"};
    StoreRecord(device);

    // The second round starts from the record the first one left, so a score of 0 must also
    // replace a stored 300.
    for (int serverScore : {300, 0}) {
        PlayerData server;
        server.highestScore2 = serverScore;
        server.unlockedStyles = {"y"};
        server.giftStreak = 3;
        PlayerDataManager::OverrideData(server, "me");
        // Apart from the id and the tutorial flag, which is set only for a score above 0, the
        // stored record equals the server's. Nothing of the device's 9000 points or its style may
        // remain.
        PlayerData expected = server;
        expected.fb_id = "me";
        expected.isTutorialComplete = serverScore > 0;
        EXPECT_EQ(Stored(), expected) << serverScore;
    }
    EXPECT_EQ(uploads, 0);
}

TEST_F(PlayerDataManagerTest, CheckHighscoreIdStartsOverOnlyForAnotherId) {
    PlayerData device;
    device.fb_id = "me";
    device.highestScore2 = 400;
    StoreRecord(device);
    PlayerDataManager::CheckHighscoreId("me");
    EXPECT_EQ(PlayerDataManager::HighScore(), 400);
    EXPECT_FALSE(settings().GetString("PlayerData").empty());

    // Another id discards the score of 400 and leaves a default record that carries only the new
    // id.
    PlayerDataManager::CheckHighscoreId("other");
    PlayerData expected;
    expected.fb_id = "other";
    EXPECT_EQ(Stored(), expected);
}

TEST_F(PlayerDataManagerTest, StylesFollowTheRecord) {
    PlayerDataManager::UnlockStyle("one");
    PlayerDataManager::UnlockStyle("one");
    PlayerDataManager::UnlockStyle("two");
    // Unlocking the same style twice counts as one new style.
    EXPECT_EQ(StyleManager::NewStyleCount(), 2);

    const auto& styles = StyleManager::AvailableStyles();
    // The checks above have already run by now; only the selection part needs real style assets.
    if (styles.size() < 2) GTEST_SKIP() << "needs two style assets";
    const std::string chosen = styles[1]->ID();
    std::vector<std::string> selected;
    engine::Connection onStyleChanged =
        StyleManager::OnStyleChanged().Connect([&](const Style& style) { selected.push_back(style.ID()); });
    PlayerData server;
    server.selectedStyleId = chosen;
    PlayerDataManager::MergeData(server, "fb");
    PlayerDataManager::OverrideData(server, "other");
    // Both calls announce the style, although the override selects the one that the merge had
    // already chosen.
    EXPECT_EQ(selected, (std::vector{chosen, chosen}));
    EXPECT_EQ(StyleManager::SelectedStyle()->ID(), chosen);
}

// The debug call leaves an older file behind, which the next load migrates. Its score of 65000 is
// over 60000 and is dropped to 0, while the current score of 50 survives.
TEST_F(PlayerDataManagerTest, DebugWriterMakesTheNextStartMigrate) {
    PlayerDataManager::SetHighscore(50);
    PlayerDataManager::DebugCreateJsonSaveData(65000);
    ASSERT_TRUE(files().Exists("PlayerData.json"));
    Restart();
    EXPECT_EQ(PlayerDataManager::Data().highestScore, 0);
    EXPECT_EQ(PlayerDataManager::HighScore(), 50);
    EXPECT_FALSE(files().Exists("PlayerData.json"));
}

} // namespace
} // namespace tessara::test
