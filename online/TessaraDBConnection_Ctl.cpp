/*
 * Exchanges the player's game data with the studio server through form posts, each naming a server
 * function and carrying the fb_id. A downloaded answer is read by StudioAnswers and then applied
 * through PlayerDataManager: first the player record, then the paying flag, then an ordered high
 * score. An upload sends the high score, styles and user data, while the error log goes out in a
 * routine of its own. Download and upload report through their callbacks; the flag and log posts
 * report to no caller.
 */
#include "online/TessaraDBConnection_Ctl.h"

#include "online/DBConnection_Ctl.h"
#include "online/OnlineStatusHooks.h"
#include "online/StudioAnswers.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerDataManager.h"

#include "engine/Engine.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Http.h"
#include "engine/platform/Log.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace tessara {

namespace {
// Both routines fail with the same condition texts, so this second callback argument is what tells
// a failed download from a failed upload.
constexpr const char* kDownloadTrace = "TessaraDBConnection_Ctl.GetGameDataIE";
constexpr const char* kUploadTrace = "TessaraDBConnection_Ctl.UpdateGameData";
} // namespace

const ConnectionConstantsSO& TessaraDBConnection_Ctl::Constants() {
    if (!connectionConstants) {
        DBConnection_Ctl* db = DBConnection_Ctl::Instance();
        connectionConstants = db ? db->Constants() : ConnectionConstantsSO::Load();
    }
    return *connectionConstants;
}

std::string TessaraDBConnection_Ctl::FbId() {
    DBConnection_Ctl* db = DBConnection_Ctl::Instance();
    return db ? db->fb_id : std::string();
}

std::shared_ptr<engine::WebRequest> TessaraDBConnection_Ctl::SendRequest(engine::WebForm form) {
    const ConnectionConstantsSO& constants = Constants();
    // The secret has to go in before the form is moved into Post. The requests below all pass
    // through here, so none adds it itself.
    DBConnection_Ctl::AddSecret(form, FbId());
    return engine::Engine::Instance().http().Post(constants.serverURL + "/" + constants.gameController,
                                                  std::move(form), constants.timeOut);
}

void TessaraDBConnection_Ctl::GetGameData(FlagCallback successCallback, FailCallback failCallback) {
    StartRoutine(GetGameDataIE(std::move(successCallback), std::move(failCallback)));
}

engine::Routine TessaraDBConnection_Ctl::GetGameDataIE(FlagCallback successCallback,
                                                       FailCallback failCallback) {
    // Copied before the wait, so the answer is applied under the id the request was made for, even
    // if the player id changes meanwhile.
    const std::string fb_id = FbId();
    const float timeOut = Constants().timeOut;
    auto request = SendRequest({{"function", "GetGameData"}, {"fb_id", fb_id}});
    DBConnection_Ctl::AwaitAnswer wait(request, timeOut);
    co_await wait;
    if (wait.TimedOut()) {
        if (failCallback) failCallback("Database connection timeout", kDownloadTrace);
        co_return;
    }
    if (request->HasError()) {
        if (failCallback)
            failCallback(fmt::format("Database connection error: {}", request->error()), kDownloadTrace);
        co_return;
    }
    nlohmann::ordered_json headers = nlohmann::ordered_json::object();
    for (const auto& [name, value] : request->responseHeaders())
        headers[name] = value;
    // The replace handler is needed because header bytes need not be UTF-8, and dump throws on
    // invalid bytes by default.
    engine::Log::Info("TessaraDBConnection_Ctl response: " +
                      headers.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    engine::Log::Info("TessaraDBConnection_Ctl response: " + request->text().substr(0, 4096));

    const StudioAnswers::GameData answer = StudioAnswers::ReadGameData(request->text());
    if (answer.kind == StudioAnswers::GameData::Kind::Nothing) {
        PlayerDataManager::CheckHighscoreId(fb_id);
        if (successCallback) successCallback(false);
        co_return;
    }
    if (answer.kind == StudioAnswers::GameData::Kind::Unreadable) {
        // Not the answer of a studio server: nothing on the device changes.
        engine::Log::Warning("The studio server's game data is not a JSON object; nothing was changed");
        if (successCallback) successCallback(false);
        co_return;
    }
    if (!answer.unusable.empty())
        engine::Log::Warning("The studio server's game data has unusable members, ignored: " +
                             answer.unusable);
    if (answer.userData) {
        std::string error;
        if (std::optional<PlayerData> record = PlayerData::Parse(*answer.userData, &error)) {
            PlayerDataManager::MigratePlayerScore(*record);
            // A device high score without an owner, or owned by this player, leads to a merge;
            // with owner "17" and player "42", OverrideData runs instead.
            const std::string owner = PlayerDataManager::HighScoreFbId();
            if (owner.empty() || owner == fb_id)
                PlayerDataManager::MergeData(*record, fb_id);
            else
                PlayerDataManager::OverrideData(*record, fb_id);
            // Reached only after a readable record. The time of day is dropped: a header time of
            // 17:45:10 gives 00:00:00 of the same UTC day.
            if (std::optional<std::string> date = request->GetResponseHeader("Date")) {
                if (std::optional<engine::DateTime> utc = engine::DateTime::ParseHttpDate(*date))
                    PlayerDataManager::SetGiftDate(
                        engine::DateTime{utc->year, utc->month, utc->day, 0, 0, 0});
                else
                    engine::Log::Warning("The studio server's Date header cannot be read: " +
                                         date->substr(0, 80));
            }
        } else {
            engine::Log::Warning("The studio server's player record cannot be read: " + error);
        }
    }
    if (answer.payingUser && *answer.payingUser == 0 && PlayerDataManager::IsPayingUser())
        UpdatePayingUserFlag();
    // Comes after the merge, so an ordered score is applied last. Overwrite 2 brings back
    // PreviousHighScore and needs highscore only to be present; 1 takes the server's number.
    // Overwrite 1 with highscore 2500 sets 2500, resets the flag and reports true; 0 changes
    // nothing and reports false.
    if (answer.overwrite && answer.highscore) {
        const long long n = *answer.overwrite;
        if (n == 2) {
            PlayerDataManager::OverrideHighscore(PlayerDataManager::PreviousHighScore(), false);
            ResetOverwriteFlag();
        } else if (n == 1) {
            PlayerDataManager::OverrideHighscore(static_cast<int>(*answer.highscore), false);
            ResetOverwriteFlag();
        }
        if (successCallback) successCallback(n > 0);
        co_return;
    }
    if (successCallback) successCallback(false);
}

void TessaraDBConnection_Ctl::UpdateGameData(SuccessCallback successCallback, FailCallback failCallback) {
    if (FbId().empty()) {
        if (failCallback) failCallback("Database connection error: fb_id is null or empty", kUploadTrace);
        return;
    }
    // The callbacks follow the game data alone: a failed error log does not fail the upload.
    StartRoutine(UpdateGameDataIE(std::move(successCallback), std::move(failCallback)));
    StartRoutine(SendErrorLog());
}

engine::Routine TessaraDBConnection_Ctl::UpdateGameDataIE(SuccessCallback successCallback,
                                                          FailCallback failCallback) {
    const float timeOut = Constants().timeOut;
    // The values are read while the form is built, before the wait, so changes made during the
    // upload are not part of it.
    auto request = SendRequest({{"function", "UpdateGameData"},
                                {"fb_id", FbId()},
                                {"highscore", std::to_string(PlayerDataManager::HighScore())},
                                {"styles", PlayerDataManager::GetStylesJson()},
                                {"user_data", PlayerDataManager::GetUserDataJson()}});
    DBConnection_Ctl::AwaitAnswer wait(request, timeOut);
    co_await wait;
    if (wait.TimedOut()) {
        if (failCallback) failCallback("Database connection timeout", kUploadTrace);
        co_return;
    }
    if (request->HasError()) {
        if (failCallback)
            failCallback(fmt::format("Database connection error: {}", request->error()), kUploadTrace);
        co_return;
    }
    if (successCallback) successCallback();
}

engine::Routine TessaraDBConnection_Ctl::SendErrorLog() {
    const OnlineStatusHooks& hooks = OnlineStatusHooks::Current();
    if (!hooks.HasLogToSend()) co_return;
    auto request =
        SendRequest({{"function", "UpdateErrorLog"}, {"fb_id", FbId()}, {"error_log", hooks.LogInfo()}});
    co_await engine::WaitForRequest(request);
    // Current is asked again because the hooks may have been replaced during the wait. After a
    // failed post ErrorLogSent is not called.
    if (!request->HasError()) OnlineStatusHooks::Current().ErrorLogSent();
}

// Sent when the server answers 0 but the device knows a paying user. Nothing waits for the result;
// a later download that still answers 0 sends it again.
void TessaraDBConnection_Ctl::UpdatePayingUserFlag() {
    SendRequest({{"function", "UpdatePayingUserFlag"}, {"fb_id", FbId()}, {"paying_user", "1"}});
}

// Clears the order once it was carried out; while the server keeps it, a later download can apply
// it again.
void TessaraDBConnection_Ctl::ResetOverwriteFlag() {
    SendRequest({{"function", "UpdateOvewriteFlag"}, {"fb_id", FbId()}, {"overwrite", "0"}});
}

} // namespace tessara
