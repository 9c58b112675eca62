/*
 * Runs the requests to the studio server as routines that wait frame by frame: a version check, a
 * user registration and a country lookup. The first two report through callbacks, which may be
 * empty; the lookup only writes to country. Registration sends the profile fields held by the
 * instance, so they have to be filled before it starts. When it succeeds it saves the id, and a
 * secret if the answer carries one, in the settings store, where Awake, LinkedFB and SecretFor
 * read them.
 */
#include "online/DBConnection_Ctl.h"

#include "engine/Engine.h"
#include "engine/platform/Http.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SettingsStore.h"

#include <fmt/format.h>

namespace tessara {

// The base Awake has to run before IsInstance() is asked; an object that is not the instance stops
// there and reads no settings. Without a stored id, fb_id keeps the value it already has.
void DBConnection_Ctl::Awake() {
    Singleton<DBConnection_Ctl>::Awake();
    if (!IsInstance()) return;
    engine::SettingsStore& settings = engine::Engine::Instance().settings();
    if (settings.HasKey(fbIdKey)) fb_id = settings.GetString(fbIdKey, "");
}

// Loads the constants once and returns a reference into the member, so resetting
// connectionConstants leaves references handed out earlier dangling.
const ConnectionConstantsSO& DBConnection_Ctl::Constants() {
    if (!connectionConstants) connectionConstants = ConnectionConstantsSO::Load();
    return *connectionConstants;
}

bool DBConnection_Ctl::LinkedFB() {
    return engine::Engine::Instance().settings().HasKey(fbIdKey);
}

// The stored secret counts only for the id saved beside it: after a switch to another account the
// ids differ and the result is empty, so one player's secret is not sent for another.
std::string DBConnection_Ctl::SecretFor(const std::string& fbId) {
    const engine::SettingsStore& settings = engine::Engine::Instance().settings();
    if (fbId.empty() || settings.GetString(secretFbIdKey, "") != fbId) return {};
    return settings.GetString(secretKey, "");
}

// Without a matching secret the form stays unchanged, so a first registration has no "secret"
// field at all.
void DBConnection_Ctl::AddSecret(engine::WebForm& form, const std::string& fbId) {
    if (std::string secret = SecretFor(fbId); !secret.empty()) form.emplace_back("secret", std::move(secret));
}

void DBConnection_Ctl::GetValidatorData(const std::string& appName, float timeout,
                                        std::function<void(const VersionData&)> successCallback,
                                        FailCallback failCallback) {
    StartRoutine(GetValidatorDataIE(appName, timeout, std::move(successCallback), std::move(failCallback)));
}

// The parameters are taken by value because the routine outlives the call that started it;
// references to the caller's arguments could dangle after the first wait.
engine::Routine DBConnection_Ctl::GetValidatorDataIE(std::string appName, float timeout,
                                                     std::function<void(const VersionData&)> successCallback,
                                                     FailCallback failCallback) {
    engine::Engine& engine = engine::Engine::Instance();
    appName += "_ANDROID";
    engine::Log::Info(fmt::format("{} : {}", engine.platform().AppVersion(), appName));
    const ConnectionConstantsSO& constants = Constants();
    auto request = engine.http().Post(constants.serverURL + "/" + constants.versionController,
                                      {{"app_name", appName}}, timeout);
    float counter = 0;
    while (!request->isDone()) {
        // Unscaled time keeps the limit in real seconds even when game time is slowed or paused.
        // With a timeout of 1 and frames of 0.4 s the counter reads 0.4, 0.8, then 1.2, and the
        // third pass gives up. An answer that is already there when the loop tests isDone() wins
        // over the limit.
        counter += engine.time().unscaledDeltaTime;
        if (counter > timeout) {
            if (failCallback)
                failCallback("Validator connection timed out", "DBConnection_Ctl.GetValidatorDataIE");
            co_return;
        }
        co_await engine::NextFrame();
    }
    if (request->HasError()) {
        if (failCallback)
            failCallback(fmt::format("Validator Error: {}", request->error()),
                         "DBConnection_Ctl.GetValidatorDataIE");
        co_return;
    }
    if (std::optional<VersionData> data = StudioAnswers::ReadVersion(request->text())) {
        if (successCallback) successCallback(*data);
    } else if (failCallback) {
        // A long answer is cut for the message; the popup and the log need only its start.
        std::string shown = request->text().substr(0, 200);
        failCallback(fmt::format("'{}' is not a valid response", shown),
                     "DBConnection_Ctl.GetValidatorDataIE");
    }
}

engine::Routine DBConnection_Ctl::RegisterOrUpdateIE(SuccessCallback successCallback,
                                                     FailCallback failCallback) {
    const ConnectionConstantsSO& constants = Constants();
    engine::WebForm form{{"function", "UpdateUser"},
                         {"fb_id", fb_id},
                         {"first_name", first_name},
                         {"last_name", last_name},
                         {"middle_name", middle_name},
                         {"age_range", age_range},
                         {"email", email},
                         {"country", country}};
    AddSecret(form, fb_id);
    // The id is copied before the wait because fb_id can be overwritten while the request runs;
    // the secret in the answer must be saved with the id that was sent.
    const std::string registeredId = fb_id;
    auto request = engine::Engine::Instance().http().Post(
        constants.serverURL + "/" + constants.userController, std::move(form), constants.timeOut);
    AwaitAnswer wait(request, constants.timeOut);
    co_await wait;
    if (wait.TimedOut()) {
        if (failCallback) failCallback("Database connection timeout", "DBConnection_Ctl.RegisterOrUpdateIE");
        co_return;
    }
    if (request->HasError()) {
        if (failCallback)
            failCallback(fmt::format("Database connection error: {}", request->error()),
                         "DBConnection_Ctl.RegisterOrUpdateIE");
        co_return;
    }
    engine::SettingsStore& settings = engine::Engine::Instance().settings();
    // Secret and owner id are written as a pair, since SecretFor compares them. An answer without
    // a secret leaves the earlier pair in place.
    if (std::optional<std::string> secret = StudioAnswers::ReadSecret(request->text())) {
        settings.SetString(secretKey, *secret);
        settings.SetString(secretFbIdKey, registeredId);
    }
    settings.SetString(fbIdKey, registeredId);
    if (successCallback) successCallback();
}

// A timeout leaves country as it was, a request error clears it, and an answer replaces it with
// whatever ReadCountry returns. The lookup has no callback, so callers look at country afterwards.
engine::Routine DBConnection_Ctl::GetGeoLocationRourine() {
    const ConnectionConstantsSO& constants = Constants();
    auto request = engine::Engine::Instance().http().Get(constants.geolocationURL, constants.timeOut);
    AwaitAnswer wait(request, constants.timeOut);
    co_await wait;
    if (wait.TimedOut()) co_return;
    if (request->HasError()) {
        engine::Log::Warning(fmt::format("Geolocation lookup failed: {}", request->error()));
        country.clear();
        co_return;
    }
    country = StudioAnswers::ReadCountry(request->text());
}

} // namespace tessara
