#pragma once
// The studio server connection of the player: the connection constants, the social-network profile
// fields, the user registration, the country lookup and the version check. One persistent instance.
//
// The server issues a secret when it first registers an id; the secret is kept in the settings store
// next to the id it belongs to and sent with every later request for that id. It is never logged.

#include "infra/Singleton.h"
#include "online/ConnectionConstantsSO.h"
#include "online/StudioAnswers.h"

#include "engine/anim/Routine.h"
#include "engine/platform/WebRequest.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tessara {

class DBConnection_Ctl : public Singleton<DBConnection_Ctl> {
public:
    static constexpr const char* fbIdKey = "fb_id";
    static constexpr const char* secretKey = "StudioSecret";
    static constexpr const char* secretFbIdKey = "StudioSecretFbId";
    static constexpr const char* applicationName = "Tessara";

    using VersionData = StudioAnswers::VersionData;
    using SuccessCallback = std::function<void()>;
    using FailCallback = std::function<void(const std::string& condition, const std::string& stackTrace)>;

    // Set in the scene; loaded from the configuration on first use otherwise.
    std::optional<ConnectionConstantsSO> connectionConstants;
    bool versionRequirementMet = false;
    std::string fb_id;
    std::string first_name, last_name, middle_name, age_range, email;
    std::string country;

    const ConnectionConstantsSO& Constants();
    // The settings store has "fb_id".
    static bool LinkedFB();

    void GetValidatorData(const std::string& appName, float timeout,
                          std::function<void(const VersionData&)> successCallback, FailCallback failCallback);
    engine::Routine GetValidatorDataIE(std::string appName, float timeout,
                                       std::function<void(const VersionData&)> successCallback,
                                       FailCallback failCallback);
    engine::Routine RegisterOrUpdateIE(SuccessCallback successCallback, FailCallback failCallback);
    engine::Routine GetGeoLocationRourine();

    // The secret the server issued for `fbId`, or empty.
    static std::string SecretFor(const std::string& fbId);
    // Appends the "secret" field when the server has issued one for `fbId`.
    static void AddSecret(engine::WebForm& form, const std::string& fbId);

    // Waits, frame by frame, until the request is done or `timeOut` seconds of real time have passed
    // (`co_await AwaitAnswer(request, timeOut)`); afterwards `TimedOut()` tells which.
    class AwaitAnswer final : public engine::RoutineWait {
    public:
        AwaitAnswer(std::shared_ptr<const engine::WebRequest> request, float timeOut)
            : request_(std::move(request)), timeOut_(timeOut) {}
        bool ReadyAtOnce(const engine::TimeState&) override { return request_->isDone(); }
        void Begin(const engine::TimeState& time) override { deadline_ = time.unscaledTime + timeOut_; }
        bool IsReady(const engine::TimeState& time) override {
            return request_->isDone() || time.unscaledTime >= deadline_;
        }
        bool TimedOut() const { return !request_->isDone(); }

    private:
        std::shared_ptr<const engine::WebRequest> request_;
        float timeOut_;
        double deadline_ = 0;
    };

protected:
    void Awake() override;
};

} // namespace tessara
