#pragma once
// The single process-wide owner of the player's record (PlayerData). It is static and loads the
// record the first time any member is used: from the older "PlayerData.json" file in the data folder
// when one is left (imported once, migrated and deleted), otherwise from the settings key
// "PlayerData". Every change is written back under that key at once ("save"); most changes then also
// run the upload check ("save and upload"). Two flags live outside the record as their own settings
// keys: "UnlimitedPlay" (unlimited play bought) and "paying_user_key" (any purchase made).
//
// The record belongs to the running engine (its settings store, data folder and clock). When the
// engine changes - every test makes its own - the next use drops the old record and hooks and loads
// again from the new engine; ResetForTests does the same on demand. Using the manager while no
// engine runs raises engine::EngineError.
//
// Date-time texts are engine::DateTime's stored form. A stored text that does not parse never
// stops the game: each reader below says what an unreadable date counts as.

#include "engine/platform/DateTime.h"
#include "engine/scene/Event.h"
#include "infra/BoosterType.h"
#include "persistence/PlayerData.h"

#include <chrono>
#include <functional>
#include <string>

namespace tessara {

class PlayerDataManager {
public:
    PlayerDataManager() = delete;

    // Settings keys and the older file's name inside the data folder.
    static constexpr const char* playerDataKey = "PlayerData";
    static constexpr const char* unlimitedPlayKey = "UnlimitedPlay";
    static constexpr const char* paying_user_key = "paying_user_key";
    static constexpr const char* playerDataFileName = "PlayerData.json";
    // Unreadable stored text is kept under this prefix followed by the local time of the discovery
    // ("PlayerData.unreadable.20260102030405"), so a broken record is never lost silently.
    static constexpr const char* unreadableKeyPrefix = "PlayerData.unreadable.";

    // The length of a booster's cooldown in seconds, in place of the booster table's
    // (BoosterDataController::GetBoosterCooldown, already 0 under unlimited play), which is used
    // without one.
    using CooldownProvider = std::function<double(BoosterType)>;
    // The online side of "save and upload": called after the save. It decides whether the backend
    // session, the studio connection, the version check and a linked social account allow an upload
    // and, if so, starts the social login that syncs the record. Without one the record stays on
    // the device until the next sync.
    using UploadHandler = std::function<void()>;

    static void SetCooldownProvider(CooldownProvider provider);
    static void SetUploadHandler(UploadHandler handler);

    // Raised after ClearData (the score display refreshes its high score text).
    static engine::Event<>& OnDataCleared();
    // Raised after the record was replaced or merged, so its unlocked and selected styles may have
    // changed (the style catalogue reloads and selects the record's style).
    static engine::Event<>& OnStylesReplaced();

    // Styles unlocked since the player last looked at the style picker, stored under its own key.
    static constexpr const char* newStyleCountKey = "StyleManager-newStyleCount";
    static int NewStyleCount();
    static void SetNewStyleCount(int count);

    // Drops the record, the hooks and OnDataCleared's listeners; the next use loads again from the
    // running engine. For tests that change the stored data behind the manager's back.
    static void ResetForTests();

    // --- Queries -------------------------------------------------------------------------------
    static const PlayerData& Data();
    static int HighScore();
    static int PreviousHighScore();
    // Sets the friends-check high score without saving; the next save carries it.
    static void SetPreviousHighScore(int score);
    static std::string HighScoreFbId();
    static int BestGiftStreak();
    static bool IsTutorialComplete();
    static bool GotSorvantoReward();
    static std::string StarterPackEndTime();
    static bool ShouldOfferStarterPack();
    static int InvitedFriendCount();
    static std::string SelectedStyleId();
    static std::string TemporaryUnlimitedPlayEndTime();
    static bool HasUnlimitedPlay();
    // Whether now is before the temporary pass's end; no end time, or an unreadable one, is no pass.
    static bool HasTemporaryUnlimitedPlay();
    static bool IsPayingUser();
    // Exact, case-sensitive comparison.
    static bool IsStyleUnlocked(const std::string& styleId);
    // True when no cooldown runs. An entry whose cooldown is over, or whose time is unreadable (it
    // could never end otherwise), is removed here and saved without upload.
    static bool IsBoosterReady(BoosterType type);
    // Time left on the booster's cooldown, rounded up to whole seconds; zero when none runs. An
    // expired entry is removed (saved without upload); an unreadable one is logged, answers zero and
    // stays.
    static std::chrono::seconds GetBoosterCooldown(BoosterType type);
    // The record's compact JSON text (the studio server's "user_data").
    static std::string GetUserDataJson();
    // The unlocked styles as a compact JSON array of texts in unlock order ("[]" when none).
    static std::string GetStylesJson();

    // --- Changes (each saves; the comment says when it also uploads) ---------------------------
    static void SetTutorialCompleted();
    static void SorvantoRewardReceived();
    // Records the first use only; uploads then. Nothing happens when already recorded.
    static void SetAcceleratorUsed();
    static void SetStarterPackEndTime(const std::string& endTime); // uploads
    // Uploads; nothing happens when already disabled.
    static void DisableStarterPack();
    static void SetInvitedFriendCount(int count);               // uploads
    static void SetSelectedStyleId(const std::string& styleId); // uploads
    // Appends the id and counts a new style for the menu's marker; uploads. Nothing when unlocked.
    static void UnlockStyle(const std::string& styleId);
    static void ClearUnlockedStyles(); // uploads
    // Sets "paying_user_key" once and flushes the settings store; the record is not written.
    static void SetPayingUser();
    // Sets "UnlimitedPlay", ends the detonator and drill cooldowns, publishes
    // UnlimitedGameplayPurchasedMessage; uploads.
    static void SetUnlimitedPlay();
    // A 48-hour pass from now; ends the detonator and drill cooldowns; uploads.
    static void SetTemporaryUnlimitedPlay();
    // Starts the booster's cooldown now; an entry that already exists keeps its older time. Uploads.
    static void SaveBoosterUsedTime(BoosterType type);
    static void ResetBoosterCooldown(BoosterType type, bool upload);
    // Keeps a strictly higher score and uploads; otherwise logs and changes nothing.
    static void SetHighscore(int score);
    static void OverrideHighscore(int score, bool upload);
    // Records the studio server's date (a calendar day in universal time, at midnight) and keeps the
    // daily-gift streak: the next day raises it, a gap of two days or more restarts it at 1, the same
    // day only updates the stored date. A new day publishes DailyRewardMessage with the streak. No
    // date yet, or an unreadable one, counts as no gift yet (streak 1).
    static void SetGiftDate(const engine::DateTime& date);
    // The server holds no record for this id: a record of another player is replaced by a new one.
    static void CheckHighscoreId(const std::string& fb_id);
    // A new, repaired record; uploads, then raises OnDataCleared.
    static void ClearData();
    // Merges the server's record into the device's, keeping the more advanced value of each field.
    static void MergeData(const PlayerData& newData, const std::string& fb_id);
    // The device record belongs to another player: the server's record replaces it.
    static void OverrideData(const PlayerData& newData, const std::string& fb_id);
    // Writes the record with this older high score to the older file, so the next start migrates it.
    static void DebugCreateJsonSaveData(int highscore);

    // --- Repairs, shared with the studio-server sync ---------------------------------------------
    // Drops an older high score above 60,000 and carries the older score into the current one.
    static void MigratePlayerScore(PlayerData& data);
    // Repairs a loaded record: fills the friends-check score and resets a high score outside
    // 0..1,000,000 to the friends-check score (or 0 when they are equal).
    static void Init(PlayerData& data);

private:
    static PlayerData& Record();
    static void Save();
    static void SaveDataAndUpload();
    static void Upload();
    static void SaveMaybeUpload(bool upload);
    // Tells the style catalogue that the record was replaced or merged.
    static void ReloadStyles();
    // Removes the running cooldown of every booster that cools down.
    static void EndTimedBoosterCooldowns();
};

} // namespace tessara
