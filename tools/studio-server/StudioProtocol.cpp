/*
 * Turns a decoded form into store calls and a JSON answer, with no knowledge of HTTP beyond the
 * status number. Each of the three entry points runs its body inside Guarded, so code further down
 * refuses by throwing and the exception becomes the answer. Player requests are tied to a secret:
 * User hands one out when an id is claimed, and later calls must send it back. In Game the fields
 * are read first, then the secret is checked, and the store is written last, so a refusal on
 * either check leaves the store untouched.
 */
#include "StudioProtocol.h"

#include "RequestError.h"
#include "Secret.h"

#include <nlohmann/json.hpp>

#include <climits>

namespace {

const StudioAnswer kOk{200, R"({"result":"ok"})"};

} // namespace

StudioAnswer StudioProtocol::Refusal(int status, const std::string& message) {
    return {status, nlohmann::json{{"error", message}}.dump()};
}

// Translates just these two exception types: a RequestError keeps its own status, a StoreError
// becomes 503. Anything else passes through to the caller.
template <typename Fn>
StudioAnswer StudioProtocol::Guarded(Fn&& fn) {
    try {
        return fn();
    } catch (const RequestError& e) {
        return Refusal(e.status, e.what());
    } catch (const StoreError& e) {
        return Refusal(503, std::string("the database is not available, nothing was stored: ") + e.what());
    }
}

void StudioProtocol::CheckSecret(const FormFields& form, const PlayerRecord& player) {
    std::string secret = form.Optional("secret", 64);
    if (secret.empty())
        throw RequestError(403, "fb_id '" + player.fbId +
                                    "' is registered: send its secret in the field 'secret'");
    // A record without a digest refuses whatever secret is sent; such an id has to be claimed
    // through UpdateUser first.
    if (player.secretDigest.empty() || !Secret::Matches(secret, player.secretDigest))
        throw RequestError(403, "the secret does not match fb_id '" + player.fbId + "'");
}

// Returns the record as read at this moment. Call it before the write it protects, since its only
// way to refuse is to throw.
PlayerRecord StudioProtocol::Authorised(const FormFields& form, const std::string& fbId) {
    auto player = store.FindPlayer(fbId);
    if (!player)
        throw RequestError(403, "fb_id '" + fbId + "' is not registered; register it with UpdateUser first");
    CheckSecret(form, *player);
    return *player;
}

StudioAnswer StudioProtocol::Version(const FormFields& form) {
    return Guarded([&]() -> StudioAnswer {
        std::string app = form.Required("app_name", kAppNameBytes);
        auto version = store.Version(app);
        if (!version) return Refusal(404, "no version is set for app_name '" + app + "'");
        return {200, nlohmann::json{{"current_version", version->currentVersion},
                                    {"min_version", version->minVersion},
                                    {"display_text", version->displayText}}
                         .dump()};
    });
}

StudioAnswer StudioProtocol::User(const FormFields& form) {
    return Guarded([&]() -> StudioAnswer {
        std::string function = form.Required("function", 64);
        if (function != "UpdateUser")
            throw RequestError(400,
                               "unknown function '" + function + "'; UserController.php knows UpdateUser");
        std::string fbId = form.Required("fb_id", kIdBytes);
        PlayerProfile profile{
            form.Optional("first_name", kProfileBytes),  form.Optional("last_name", kProfileBytes),
            form.Optional("middle_name", kProfileBytes), form.Optional("age_range", kProfileBytes),
            form.Optional("email", kProfileBytes),       form.Optional("country", kProfileBytes)};
        auto existing = store.FindPlayer(fbId);
        // A record can exist without a digest, and such an id is still open to be claimed.
        // ClaimPlayer has the last word: when two first requests for one id both get this far, the
        // one it turns down falls through to the secret check. The secret leaves the server in
        // this answer alone, because the store is given just its digest and later updates answer
        // with the id.
        if (!existing || existing->secretDigest.empty()) {
            std::string secret = Secret::Generate();
            if (store.ClaimPlayer(fbId, Secret::Digest(secret), profile))
                return {200, nlohmann::json{{"fb_id", fbId}, {"secret", secret}}.dump()};
        }
        // Registered before (or a moment ago by another request): only its secret updates it.
        Authorised(form, fbId);
        store.UpdateProfile(fbId, profile);
        return {200, nlohmann::json{{"fb_id", fbId}}.dump()};
    });
}

StudioAnswer StudioProtocol::GameData(const PlayerRecord& player) {
    if (!player.hasGameData) return {200, "[]"};
    // Stored JSON goes out as a JSON string, not as a nested object: user_data {"a":1} is sent as
    // "{\"a\":1}", so the reader parses it a second time. A missing value becomes null.
    auto text = [](const std::optional<std::string>& v) {
        return v ? nlohmann::json(*v) : nlohmann::json(nullptr);
    };
    return {200, nlohmann::json{{"user_data", text(player.userData)},
                                {"styles", text(player.styles)},
                                {"highscore", player.highscore},
                                {"paying_user", player.payingUser},
                                {"overwrite", player.overwrite}}
                     .dump()};
}

StudioAnswer StudioProtocol::Game(const FormFields& form) {
    return Guarded([&]() -> StudioAnswer {
        std::string function = form.Required("function", 64);
        std::string fbId = form.Required("fb_id", kIdBytes);
        if (function == "GetGameData") {
            // Nothing is stored for an id nobody registered: the game's "no record" answer.
            auto player = store.FindPlayer(fbId);
            // The same "[]" is the answer for a registered player without game data, but there
            // GameData gives it after the secret has matched.
            if (!player) return {200, "[]"};
            CheckSecret(form, *player);
            return GameData(*player);
        }
        if (function == "UpdateGameData") {
            // The range is that of a 32-bit int although the value travels as long long:
            // 2147483647 is within it, 2147483648 is not.
            long long highscore = form.Integer("highscore", INT_MIN, INT_MAX);
            std::string styles = form.Json("styles", kStylesBytes);
            std::string userData = form.Json("user_data", kUserDataBytes, true);
            Authorised(form, fbId);
            store.UpdateGameData(fbId, highscore, styles, userData);
            return kOk;
        }
        if (function == "UpdateErrorLog") {
            std::string log = form.Json("error_log", kErrorLogBytes);
            Authorised(form, fbId);
            store.AddErrorLog(fbId, log);
            return kOk;
        }
        if (function == "UpdatePayingUserFlag") {
            int paying = static_cast<int>(form.Integer("paying_user", 0, 1));
            Authorised(form, fbId);
            store.SetPayingUser(fbId, paying);
            return kOk;
        }
        // The name is compared exactly as spelled here, and clients must send this spelling;
        // "UpdateOverwriteFlag" ends in the 400 below.
        if (function == "UpdateOvewriteFlag") {
            int overwrite = static_cast<int>(form.Integer("overwrite", 0, 2));
            Authorised(form, fbId);
            store.SetOverwrite(fbId, overwrite);
            return kOk;
        }
        throw RequestError(400,
                           "unknown function '" + function +
                               "'; TessaraController.php knows GetGameData, UpdateGameData, UpdateErrorLog, "
                               "UpdatePayingUserFlag and UpdateOvewriteFlag");
    });
}
