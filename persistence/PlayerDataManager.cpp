/*
 * Loads, repairs, queries, changes and stores one live PlayerData per running engine, held in a
 * ManagerState in the engine's slot. Members reach it through Current(), whose first call runs
 * LoadRecord and then Init. Changes edit that live object in place and then go through Save, which
 * rewrites the whole record as JSON text, or through SaveDataAndUpload, which also calls the
 * upload handler. Server data enters through CheckHighscoreId, MergeData and OverrideData, which
 * save without uploading. The helpers on the load path work on values passed to them, because a
 * call to Record() before loading has finished would start the load again.
 */
#include "persistence/PlayerDataManager.h"

#include "engine/Engine.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"
#include "infra/BoosterKinds.h"
#include "infra/EventAggregator.h"
#include "infra/Messages.h"
#include "persistence/BoosterDataController.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace tessara {

namespace {

// Older versions kept a second high score; anything above this is from a scoring rule since dropped.
constexpr int kLegacyScoreLimit = 60000;
// A stored high score outside 0..this is corrupt.
constexpr int kHighScoreLimit = 1000000;
constexpr int kTemporaryUnlimitedPlayHours = 48;

// The manager's state for one running engine (kept in the engine's slot for it).
struct ManagerState {
    // Stays false until the record has been read and repaired, so a load that throws is tried
    // again at the next use.
    bool loaded = false;
    PlayerData data;
    PlayerDataManager::CooldownProvider cooldownProvider;
    PlayerDataManager::UploadHandler uploadHandler;
    engine::Event<> onDataCleared;
    engine::Event<> onStylesReplaced;
};

// Looked up on each call instead of being cached, so a reference to the store of an earlier engine
// is never used after the engine changes.
engine::SettingsStore& Settings() {
    return engine::Engine::Instance().settings();
}
engine::DateTime Now() {
    return engine::Engine::Instance().clock().Now();
}

// Keeps text that could not be read as a record under its own key and says so in the log.
void KeepUnreadable(const std::string& text, const std::string& where, const std::string& reason) {
    std::string key = std::string(PlayerDataManager::unreadableKeyPrefix) + Now().Format("yyyyMMddHHmmss");
    Settings().SetString(key, text);
    // Flushed at once because the callers go on to delete the source file or let a later save
    // overwrite the stored text.
    Settings().Flush();
    engine::Log::Error("Player data in " + where + " is unreadable (" + reason + "); it was kept under \"" +
                       key + "\"");
}

// Reads stored record text. A record with values that cannot be used (a number of the wrong type or
// beyond 32 bits, a high score outside 0..1,000,000) is still read for everything else, but its text
// is kept aside first: the next save writes the repaired record, and the originals must not vanish
// unseen. Text that is no record at all is kept aside and gives nullopt.
std::optional<PlayerData> ReadStoredRecord(const std::string& text, const std::string& where) {
    std::string error;
    std::vector<std::string> unusable;
    // Two kinds of trouble come back separately: no value at all means the text is no record,
    // while entries in `unusable` mean the record can be used with new-record values in those
    // members.
    std::optional<PlayerData> data = PlayerData::Parse(text, &error, &unusable);
    if (!data) {
        KeepUnreadable(text, where, error);
        return std::nullopt;
    }
    // Parse accepts any 32-bit number, so the range is checked here. A stored 2,000,000 is only
    // reported at this point; the record is returned with it and Init repairs the value
    // afterwards.
    if (data->highestScore2 < 0 || data->highestScore2 > kHighScoreLimit)
        unusable.push_back("\"highestScore2\" " + std::to_string(data->highestScore2) +
                           " lies outside 0 to " + std::to_string(kHighScoreLimit));
    if (!unusable.empty()) {
        std::string reasons;
        for (const std::string& reason : unusable)
            reasons += (reasons.empty() ? "" : "; ") + reason;
        KeepUnreadable(text, where, reasons + "; its other values are used");
    }
    return data;
}

// Imports the older file once: a readable record is migrated, its text (as read) becomes the stored
// record and the file is deleted. An empty or unreadable text is deleted too (unreadable text is
// kept aside first) and answers nullopt, so the stored record is used instead of being dropped.
std::optional<PlayerData> ImportOlderFile() {
    engine::DataFolder& files = engine::Engine::Instance().files();
    const std::string fileName = PlayerDataManager::playerDataFileName;
    // The usual case once the import has been done: nothing to import, so LoadRecord goes on to
    // the settings key.
    if (!files.Exists(fileName)) return std::nullopt;
    std::optional<std::string> text = files.ReadText(fileName);
    if (!text) {
        // Deleting a file that could not be read would lose it; it is tried again at the next start.
        engine::Log::Error("Cannot read the older player data file \"" + fileName +
                           "\"; it is left in place");
        return std::nullopt;
    }
    // Stays empty for an empty or unreadable text, which makes LoadRecord fall back to the
    // settings key.
    std::optional<PlayerData> data;
    if (!text->empty()) {
        data = ReadStoredRecord(*text, "the older file \"" + fileName + "\"");
        if (data) {
            PlayerDataManager::MigratePlayerScore(*data);
            Settings().SetString(PlayerDataManager::playerDataKey, *text);
            Settings().Flush();
        }
    }
    // The delete comes last, after the text was stored and flushed, either as the record or under
    // the unreadable key. If the program stops before this step, the file is still there to be
    // imported at the next start.
    files.Delete(fileName);
    return data;
}

// Reads the record: the older file first, otherwise the settings key, otherwise a new record.
PlayerData LoadRecord() {
    if (std::optional<PlayerData> imported = ImportOlderFile()) return *imported;
    std::string text = Settings().GetString(PlayerDataManager::playerDataKey);
    // An empty text means nothing was saved yet, so a new record is started without logging an
    // error.
    if (text.empty()) return PlayerData{};
    if (std::optional<PlayerData> data = ReadStoredRecord(
            text, "the settings key \"" + std::string(PlayerDataManager::playerDataKey) + "\""))
        return *data;
    engine::Log::Error("A new player record was started");
    return PlayerData{};
}

// The state for the running engine, its record loaded on first use.
ManagerState& Current() {
    // The slot belongs to the engine, so a different engine yields a fresh state with `loaded`
    // false and no hooks or listeners.
    ManagerState& state = engine::Engine::Instance().Slot<ManagerState>();
    if (state.loaded) return state;
    state.data = LoadRecord();
    // The repair runs in memory only. The stored text keeps its old values until some later change
    // saves the record.
    PlayerDataManager::Init(state.data);
    state.loaded = true;
    return state;
}

// Unset and unreadable texts both give nullopt. A caller that must tell them apart checks the text
// for being empty, as SetGiftDate does for its warning.
std::optional<engine::DateTime> ParseDate(const std::string& text) {
    if (text.empty()) return std::nullopt;
    return engine::DateTime::Parse(text);
}

// MergeData asks for Earlier for the end of the starter pack offer and for Later for booster uses,
// the gift date and the temporary pass.
enum class Prefer { Earlier, Later };

// Whether a date-time text from the server should replace the device's in a merge. An empty device
// text always takes the server's; otherwise only a readable server text that is earlier (or later,
// as asked) than the device's replaces it, and a readable one also replaces an unreadable one.
bool ServerTimeWins(const std::string& device, const std::string& server, Prefer prefer) {
    // The server text is not examined in this case, so it may be empty as well, which leaves the
    // device's value unset.
    if (device.empty()) return true;
    std::optional<engine::DateTime> theirs = ParseDate(server);
    if (!theirs) return false;
    std::optional<engine::DateTime> mine = ParseDate(device);
    if (!mine) return true;
    // Both comparisons are strict, so equal times keep the device's text. With 10:00 on the device
    // and 12:00 from the server on the same day, Later takes the server's and Earlier keeps the
    // device's.
    return prefer == Prefer::Earlier ? *theirs < *mine : *theirs > *mine;
}

} // namespace

// Going through Current() loads the record if that has not happened yet, so setting a hook can
// already trigger the import of the older file.
void PlayerDataManager::SetCooldownProvider(CooldownProvider provider) {
    Current().cooldownProvider = std::move(provider);
}

void PlayerDataManager::SetUploadHandler(UploadHandler handler) {
    Current().uploadHandler = std::move(handler);
}

engine::Event<>& PlayerDataManager::OnDataCleared() {
    return Current().onDataCleared;
}

engine::Event<>& PlayerDataManager::OnStylesReplaced() {
    return Current().onStylesReplaced;
}

// Read straight from the settings store, so asking for the count does not load the record.
int PlayerDataManager::NewStyleCount() {
    return Settings().GetInt(newStyleCountKey, 0);
}

// Does not flush. UnlockStyle relies on the save that follows it to write the count out together
// with the record.
void PlayerDataManager::SetNewStyleCount(int count) {
    Settings().SetInt(newStyleCountKey, count);
}

void PlayerDataManager::ResetForTests() {
    // Without a running engine there is no state to drop, so the check lets this be called before
    // an engine is made or after it is gone.
    if (engine::Engine::Exists()) engine::Engine::Instance().ResetSlot<ManagerState>();
}

// Hands out the live object itself. An edit through this reference is visible to all readers at
// once but reaches the settings store only with the next Save.
PlayerData& PlayerDataManager::Record() {
    return Current().data;
}

const PlayerData& PlayerDataManager::Data() {
    return Record();
}

// --- Queries -----------------------------------------------------------------------------------

int PlayerDataManager::HighScore() {
    return Record().highestScore2;
}
int PlayerDataManager::PreviousHighScore() {
    return Record().previousHighestScore;
}
void PlayerDataManager::SetPreviousHighScore(int score) {
    Record().previousHighestScore = score;
}
std::string PlayerDataManager::HighScoreFbId() {
    return Record().fb_id;
}
int PlayerDataManager::BestGiftStreak() {
    return Record().bestGiftStreak;
}
bool PlayerDataManager::IsTutorialComplete() {
    return Record().isTutorialComplete;
}
bool PlayerDataManager::GotSorvantoReward() {
    return Record().gotSorvantoReward;
}
std::string PlayerDataManager::StarterPackEndTime() {
    return Record().starterPackEndTime;
}

bool PlayerDataManager::ShouldOfferStarterPack() {
    // The offer depends on the two flags alone; whether starterPackEndTime has passed is not
    // considered here.
    const PlayerData& data = Record();
    return data.acceleratorUsed && !data.starterPackDisabled;
}

int PlayerDataManager::InvitedFriendCount() {
    return Record().invitedFirendCount;
}
std::string PlayerDataManager::SelectedStyleId() {
    return Record().selectedStyleId;
}
std::string PlayerDataManager::TemporaryUnlimitedPlayEndTime() {
    return Record().temporaryUnlimitedPlayeEndTime;
}

bool PlayerDataManager::HasUnlimitedPlay() {
    // The flag lives outside the record, but this call makes sure the record is loaded, and an
    // older file imported, before the flag is read.
    Current();
    return Settings().GetInt(unlimitedPlayKey, 0) != 0;
}

bool PlayerDataManager::HasTemporaryUnlimitedPlay() {
    std::optional<engine::DateTime> end = ParseDate(Record().temporaryUnlimitedPlayeEndTime);
    // The comparison is strict, so the pass is over at the exact second of its end time.
    return end && Now() < *end;
}

bool PlayerDataManager::IsPayingUser() {
    Current();
    return Settings().GetInt(paying_user_key, 0) != 0;
}

bool PlayerDataManager::IsStyleUnlocked(const std::string& styleId) {
    const auto& styles = Record().unlockedStyles;
    return std::find(styles.begin(), styles.end(), styleId) != styles.end();
}

bool PlayerDataManager::IsBoosterReady(BoosterType type) {
    const auto& times = Record().boosterTimeDictionary;
    if (!times.ContainsKey(type)) return true;
    // Called for its side effect, the result is ignored: it removes the entry when the cooldown
    // has run out. `times` refers to the live dictionary, so the checks below see that removal.
    GetBoosterCooldown(type);
    // GetBoosterCooldown leaves an entry with an unreadable time in place, so it is removed here.
    // Without this step the booster would stay blocked, as no elapsed time can be worked out for
    // it.
    if (times.ContainsKey(type) && !ParseDate(times[type])) ResetBoosterCooldown(type, false);
    return !times.ContainsKey(type);
}

std::chrono::seconds PlayerDataManager::GetBoosterCooldown(BoosterType type) {
    ManagerState& state = Current();
    const auto& times = state.data.boosterTimeDictionary;
    if (!times.ContainsKey(type)) {
        engine::Log::Error("Cannot find Booster type " + BoosterTypeName(type) + " on dictionary!");
        return std::chrono::seconds(0);
    }
    const std::string& text = times[type];
    std::optional<engine::DateTime> used = ParseDate(text);
    if (!used) {
        engine::Log::Error("String '" + text + "' was not recognized as a valid date-time.");
        engine::Log::Error("FormatException! Date Time invalid : " + text);
        return std::chrono::seconds(0);
    }
    double length = state.cooldownProvider
                        ? state.cooldownProvider(type)
                        : static_cast<double>(BoosterDataController::GetBoosterCooldown(type));
    // A NaN would pass the `left <= 0` test below, and converting a NaN or an infinity to an
    // integer is undefined. Such a length, like a negative one, therefore counts as no cooldown.
    if (!std::isfinite(length) || length < 0) length = 0;
    // Seconds from now back to the use, plus the length. Used at 10:00:00 with a length of 300, at
    // 10:01:40 this is -100 + 300 = 200 seconds left. A length of 0 ends the cooldown as soon as
    // now reaches the time of use.
    double left = static_cast<double>(used->ToSeconds() - Now().ToSeconds()) + length;
    if (left <= 0) {
        ResetBoosterCooldown(type, false);
        return std::chrono::seconds(0);
    }
    // Rounding up keeps a running cooldown from being reported as zero: 0.4 seconds left gives 1.
    return std::chrono::seconds(static_cast<long long>(std::ceil(left)));
}

std::string PlayerDataManager::GetUserDataJson() {
    return Record().ToJsonText(false);
}

std::string PlayerDataManager::GetStylesJson() {
    return engine::DumpJson(engine::ToJsonValue(Record().unlockedStyles));
}

// --- Saving ------------------------------------------------------------------------------------

void PlayerDataManager::Save() {
    const PlayerData& data = Record();
    // The whole record is written each time, so unsaved edits made earlier, such as the one by
    // SetPreviousHighScore, are stored along with it.
    Settings().SetString(playerDataKey, data.ToJsonText(true));
    Settings().Flush();
}

void PlayerDataManager::Upload() {
    // An unset handler tests false and is skipped, so saving works without an online side.
    if (const UploadHandler& handler = Current().uploadHandler) handler();
}

void PlayerDataManager::SaveDataAndUpload() {
    // Saved first, so the record is already stored when the handler runs.
    Save();
    Upload();
}

void PlayerDataManager::SaveMaybeUpload(bool upload) {
    if (upload)
        SaveDataAndUpload();
    else
        Save();
}

void PlayerDataManager::ReloadStyles() {
    Current().onStylesReplaced.Invoke();
}

// --- Changes -----------------------------------------------------------------------------------

void PlayerDataManager::SetTutorialCompleted() {
    Record().isTutorialComplete = true;
    Save();
}

void PlayerDataManager::SorvantoRewardReceived() {
    Record().gotSorvantoReward = true;
    Save();
}

void PlayerDataManager::SetAcceleratorUsed() {
    PlayerData& data = Record();
    // The early return keeps repeated uses from saving and uploading again.
    if (data.acceleratorUsed) return;
    data.acceleratorUsed = true;
    SaveDataAndUpload();
}

void PlayerDataManager::SetStarterPackEndTime(const std::string& endTime) {
    Record().starterPackEndTime = endTime;
    SaveDataAndUpload();
}

void PlayerDataManager::DisableStarterPack() {
    PlayerData& data = Record();
    if (data.starterPackDisabled) return;
    data.starterPackDisabled = true;
    SaveDataAndUpload();
}

void PlayerDataManager::SetInvitedFriendCount(int count) {
    Record().invitedFirendCount = count;
    SaveDataAndUpload();
}

void PlayerDataManager::SetSelectedStyleId(const std::string& styleId) {
    Record().selectedStyleId = styleId;
    SaveDataAndUpload();
}

void PlayerDataManager::UnlockStyle(const std::string& styleId) {
    // Keeps the list free of duplicates and the new-style count from rising twice for one style.
    if (IsStyleUnlocked(styleId)) return;
    Record().unlockedStyles.push_back(styleId);
    SetNewStyleCount(NewStyleCount() + 1);
    SaveDataAndUpload();
}

void PlayerDataManager::ClearUnlockedStyles() {
    Record().unlockedStyles.clear();
    SaveDataAndUpload();
}

void PlayerDataManager::SetPayingUser() {
    if (IsPayingUser()) return;
    Settings().SetInt(paying_user_key, 1);
    Settings().Flush();
}

void PlayerDataManager::EndTimedBoosterCooldowns() {
    // Edits the dictionary directly instead of calling ResetBoosterCooldown, which would save once
    // per booster. It does not save itself, so its callers must do that afterwards.
    auto& times = Record().boosterTimeDictionary;
    for (const BoosterKind& kind : BoosterKinds)
        if (kind.cooldown && times.ContainsKey(kind.type)) times.Remove(kind.type);
}

void PlayerDataManager::SetUnlimitedPlay() {
    Current();
    // Set before the message is published, so a listener that asks HasUnlimitedPlay already gets
    // true.
    Settings().SetInt(unlimitedPlayKey, 1);
    EndTimedBoosterCooldowns();
    Events::EventAggregator::Publish(Events::UnlimitedGameplayPurchasedMessage{});
    SaveDataAndUpload();
}

void PlayerDataManager::SetTemporaryUnlimitedPlay() {
    Record().temporaryUnlimitedPlayeEndTime = Now().AddHours(kTemporaryUnlimitedPlayHours).ToString();
    EndTimedBoosterCooldowns();
    SaveDataAndUpload();
}

void PlayerDataManager::SaveBoosterUsedTime(BoosterType type) {
    std::string now = Now().ToString();
    engine::Log::Info("Save Booster Time : " + BoosterTypeName(type) + " >> " + now);
    // Because Add keeps an existing entry, a finished cooldown has to be cleared before a new one
    // can start. IsBoosterReady and GetBoosterCooldown do that for expired entries.
    Record().boosterTimeDictionary.Add(type, now);
    SaveDataAndUpload();
}

void PlayerDataManager::ResetBoosterCooldown(BoosterType type, bool upload) {
    engine::Log::Info("Booster Cooldown reset : " + BoosterTypeName(type));
    auto& times = Record().boosterTimeDictionary;
    if (times.ContainsKey(type)) times.Remove(type);
    SaveMaybeUpload(upload);
}

void PlayerDataManager::SetHighscore(int score) {
    PlayerData& data = Record();
    if (score > data.highestScore2) {
        data.highestScore2 = score;
        SaveDataAndUpload();
        return;
    }
    engine::Log::Info("Cannot save " + std::to_string(score) +
                      " to highscore that is smaller than the current highscore of " +
                      std::to_string(data.highestScore2));
}

void PlayerDataManager::OverrideHighscore(int score, bool upload) {
    // Unlike SetHighscore this makes no comparison, so it can also lower the score.
    Record().highestScore2 = score;
    SaveMaybeUpload(upload);
}

void PlayerDataManager::SetGiftDate(const engine::DateTime& date) {
    PlayerData& data = Record();
    std::optional<engine::DateTime> last = ParseDate(data.lastDailyGiftDate);
    if (!last) {
        if (!data.lastDailyGiftDate.empty())
            engine::Log::Warning("lastDailyGiftDate is unreadable: " + data.lastDailyGiftDate +
                                 "; counting it as no gift yet");
        data.giftStreak = 1;
    } else {
        // Whole days, truncated toward zero: a server clock that went back counts as the same day.
        long long days = date.SecondsSince(*last) / 86400;
        engine::Log::Info("date: " + date.ToString());
        engine::Log::Info("lastDailyGiftDate: " + last->ToString());
        engine::Log::Info("Day PASSED: " + std::to_string(days));
        // Covers negative differences too. The date is moved, possibly backwards, while the streak
        // stays and no gift is announced.
        if (days < 1) {
            data.lastDailyGiftDate = date.ToString();
            Save();
            return;
        }
        // With a streak of 4 and a last date of the 5th, the 6th gives 86400 / 86400 = 1 day and a
        // streak of 5, while the 8th gives 3 days and restarts at 1.
        data.giftStreak = days == 1 ? data.giftStreak + 1 : 1;
    }
    data.bestGiftStreak = std::max(data.bestGiftStreak, data.giftStreak);
    data.lastDailyGiftDate = date.ToString();
    // The day is recorded before the gift is announced, so a failing listener cannot make the
    // same day count again on the next sync.
    Save();
    // Filled from the streak computed above, so listeners receive the value that was just saved.
    Events::DailyRewardMessage message;
    message.streak = data.giftStreak;
    Events::EventAggregator::Publish(message);
}

void PlayerDataManager::CheckHighscoreId(const std::string& fb_id) {
    PlayerData& data = Record();
    if (fb_id == data.fb_id) return;
    // Assigned into the live object rather than replacing it, so `data` stays valid. This also
    // empties fb_id, which is why the new id is set afterwards.
    data = PlayerData{};
    Init(data);
    data.fb_id = fb_id;
    ReloadStyles();
    Save();
}

void PlayerDataManager::ClearData() {
    PlayerData& data = Record();
    // Only the record is reset. The unlimited-play and paying-user flags and the new-style count
    // have their own settings keys and keep their values.
    data = PlayerData{};
    Init(data);
    SaveDataAndUpload();
    OnDataCleared().Invoke();
}

void PlayerDataManager::MergeData(const PlayerData& server, const std::string& fb_id) {
    engine::Log::Info("Merging device data with server data");
    PlayerData& device = Record();
    // Taken first because the tutorial flag further down is derived from the merged score.
    device.highestScore2 = std::max(device.highestScore2, server.highestScore2);

    auto& times = device.boosterTimeDictionary;
    const auto& serverTimes = server.boosterTimeDictionary;
    // Keys() and Values() are read in parallel: index i names a booster in one and its time of use
    // in the other. Add serves boosters the device has no entry for, Set replaces an existing
    // time.
    for (std::size_t i = 0; i < serverTimes.Count(); ++i) {
        BoosterType type = serverTimes.Keys()[i];
        const std::string& serverTime = serverTimes.Values()[i];
        if (!times.ContainsKey(type))
            times.Add(type, serverTime);
        else if (ServerTimeWins(times[type], serverTime, Prefer::Later))
            times.Set(type, serverTime);
    }

    // Server styles the device lacks are appended behind its own, so the device's order is kept.
    // They are added without touching the new-style count, unlike in UnlockStyle.
    for (const std::string& style : server.unlockedStyles)
        if (std::find(device.unlockedStyles.begin(), device.unlockedStyles.end(), style) ==
            device.unlockedStyles.end())
            device.unlockedStyles.push_back(style);
    // A style chosen on the device wins; the server's choice only fills a gap.
    if (device.selectedStyleId.empty()) device.selectedStyleId = server.selectedStyleId;
    ReloadStyles();

    // A score above 0 counts as proof that the tutorial was finished, even when neither record has
    // the flag set.
    device.isTutorialComplete =
        device.isTutorialComplete || server.isTutorialComplete || device.highestScore2 > 0;
    if (ServerTimeWins(device.lastDailyGiftDate, server.lastDailyGiftDate, Prefer::Later))
        device.lastDailyGiftDate = server.lastDailyGiftDate;
    device.giftStreak = std::max(device.giftStreak, server.giftStreak);
    device.bestGiftStreak = std::max(device.bestGiftStreak, server.bestGiftStreak);
    device.gotSorvantoReward = device.gotSorvantoReward || server.gotSorvantoReward;
    device.acceleratorUsed = device.acceleratorUsed || server.acceleratorUsed;

    // Once either side has disabled the offer it stays disabled and its end time is dropped.
    // Otherwise the earlier readable end wins, so merging cannot lengthen a running offer.
    if (!device.starterPackDisabled) device.starterPackDisabled = server.starterPackDisabled;
    if (device.starterPackDisabled)
        device.starterPackEndTime.clear();
    else if (ServerTimeWins(device.starterPackEndTime, server.starterPackEndTime, Prefer::Earlier))
        device.starterPackEndTime = server.starterPackEndTime;

    if (ServerTimeWins(device.temporaryUnlimitedPlayeEndTime, server.temporaryUnlimitedPlayeEndTime,
                       Prefer::Later))
        device.temporaryUnlimitedPlayeEndTime = server.temporaryUnlimitedPlayeEndTime;

    device.fb_id = fb_id;
    // Saves without calling the upload handler, so a merge does not itself set off another sync.
    Save();
}

void PlayerDataManager::OverrideData(const PlayerData& server, const std::string& fb_id) {
    engine::Log::Info("Overriding device data with server data");
    PlayerData& data = Record();
    data = server;
    // Applies the same rule as MergeData to the server's record: a score above 0 implies a
    // finished tutorial.
    if (!data.isTutorialComplete) data.isTutorialComplete = data.highestScore2 > 0;
    data.fb_id = fb_id;
    ReloadStyles();
    Save();
}

void PlayerDataManager::DebugCreateJsonSaveData(int highscore) {
    PlayerData& data = Record();
    // Changes the live record as well, so a later save also stores this older score. The import
    // then treats it by the migration rule: 50000 can become the current score, 70000 is dropped.
    data.highestScore = highscore;
    engine::Engine::Instance().files().WriteText(playerDataFileName, data.ToJsonText(true));
}

// --- Repairs -----------------------------------------------------------------------------------

void PlayerDataManager::MigratePlayerScore(PlayerData& data) {
    // Must come before the comparison below, or a dropped score would still be carried over. An
    // old 70000 becomes 0 and leaves a current 1200 alone; an old 45000 replaces that 1200.
    if (data.highestScore > kLegacyScoreLimit) {
        data.highestScore = 0;
        engine::Log::Info("Deleted old score because over 60k");
    }
    if (data.highestScore2 < data.highestScore) data.highestScore2 = data.highestScore;
}

void PlayerDataManager::Init(PlayerData& data) {
    // The booster map and the style list always exist in this record type, so there is nothing to
    // create; what is left is the high score repair.
    if (data.previousHighestScore == 0) data.previousHighestScore = data.highestScore2;
    if (data.highestScore2 >= 0 && data.highestScore2 <= kHighScoreLimit) return;
    // Equal values mean there is no separate fallback, which includes the case where the line
    // above just copied the corrupt score. With 2,000,000 and a friends-check score of 0, both end
    // at 0; with a friends-check score of 4500, the high score becomes 4500.
    if (data.highestScore2 == data.previousHighestScore) {
        data.highestScore2 = 0;
        data.previousHighestScore = 0;
    } else {
        data.highestScore2 = data.previousHighestScore;
    }
}

} // namespace tessara
