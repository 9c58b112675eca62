/*
 * Fills the engine's hooks with lambdas that look up their target at each call instead of keeping
 * a pointer, so a target may appear or go after the wiring. The login hook turns the session's
 * success and failure events into one `finished` call.
 */
#include "online/OnlineStatusWiring.h"

#include "online/ConnectionIndicator.h"
#include "online/DBConnection_Ctl.h"
#include "online/ErrorManager.h"
#include "online/OnlineStatusHooks.h"
#include "online/PlayfabManager.h"

#include "engine/scene/Connection.h"

#include <memory>

namespace tessara {

namespace {

// The backend session's automatic login at start-up: true while a login runs; `finished` is called once
// when it ends. A login that ended at once (no provider: the cannot-reach error) answers false.
bool LaunchLogin(std::function<void()> finished) {
    PlayfabManager* session = PlayfabManager::Instance();
    if (!session) return false;
    struct Wait {
        engine::Connection success, failed;
        std::function<void()> finished;
        // Stays false until LaunchFBLogin has returned, so an event raised inside that call does
        // not run `finished`; the false return value tells the caller instead.
        bool launched = false;
        bool ended = false;
    };
    // The event's handlers own the wait; ending it drops them.
    auto wait = std::make_shared<Wait>();
    wait->finished = std::move(finished);
    auto end = [wait] {
        if (wait->ended) return;
        wait->ended = true;
        wait->success.Disconnect();
        wait->failed.Disconnect();
        if (wait->launched && wait->finished) wait->finished();
    };
    // Both events are connected before the launch, because a login can end inside the
    // LaunchFBLogin call and its event would be missed.
    wait->success = session->ConnectionSuccess.Connect(end);
    wait->failed = session->ConnectionFailed.Connect(end);
    const bool running = session->LaunchFBLogin();
    // LaunchFBLogin returns true whenever the id key is stored, even for a login that failed at
    // once, so `ended` has to be tested too. Without the key no event comes, and the handlers must
    // be dropped here.
    if (!running || wait->ended) {
        wait->ended = true;
        wait->success.Disconnect();
        wait->failed.Disconnect();
        return false;
    }
    wait->launched = true;
    return true;
}

} // namespace

void ConnectOnlineStatusHooks() {
    OnlineStatusHooks& hooks = OnlineStatusHooks::Current();
    hooks.beginConnection = [] {
        if (ConnectionIndicator* i = ConnectionIndicator::Instance()) i->BeginConnection();
    };
    hooks.connectionCompleted = [] {
        if (ConnectionIndicator* i = ConnectionIndicator::Instance()) i->ConnectionCompleted();
    };
    hooks.connectionFailed = [](const std::string& condition, const std::string& stackTrace) {
        if (ConnectionIndicator* i = ConnectionIndicator::Instance())
            i->ConnectionFalied(condition, stackTrace);
    };
    hooks.hasLogToSend = [] {
        ErrorManager* errors = ErrorManager::Instance();
        return errors && errors->HasErrorLog();
    };
    hooks.logInfo = [] {
        ErrorManager* errors = ErrorManager::Instance();
        return errors ? errors->GetLogInfo() : std::string();
    };
    hooks.errorLogSent = [] {
        if (ErrorManager* errors = ErrorManager::Instance()) errors->ErrorLogSent();
    };
    hooks.launchLogin = [](engine::Transform&, std::function<void()> finished) {
        return LaunchLogin(std::move(finished));
    };
    // The profile source is set only if the error manager exists by now, so it has to be created
    // before this function runs.
    if (ErrorManager* errors = ErrorManager::Instance())
        errors->SetProfileSource([] {
            const DBConnection_Ctl* db = DBConnection_Ctl::ExistingInstance();
            return db ? ErrorManager::Profile{db->first_name, db->last_name, db->email}
                      : ErrorManager::Profile{};
        });
}

} // namespace tessara
