#pragma once
// The game data on the studio server: downloads and merges the player's record, uploads the record
// with the error log, and follows the server's orders (take its high score, record the paying-user
// flag). One persistent instance; every request names the player by DBConnection_Ctl's fb_id and the
// secret the server issued for it.

#include "infra/Singleton.h"
#include "online/ConnectionConstantsSO.h"

#include "engine/anim/Routine.h"
#include "engine/platform/WebRequest.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tessara {

class TessaraDBConnection_Ctl : public Singleton<TessaraDBConnection_Ctl> {
public:
    using SuccessCallback = std::function<void()>;
    using FlagCallback = std::function<void(bool)>;
    using FailCallback = std::function<void(const std::string& condition, const std::string& stackTrace)>;

    // Set in the scene; otherwise DBConnection_Ctl's, taken on first use and kept.
    std::optional<ConnectionConstantsSO> connectionConstants;

    const ConnectionConstantsSO& Constants();

    void GetGameData(FlagCallback successCallback, FailCallback failCallback);
    // The success callback gets true when the server's high score replaced the device's (the caller
    // then skips reading the backend statistics).
    engine::Routine GetGameDataIE(FlagCallback successCallback, FailCallback failCallback);
    void UpdateGameData(SuccessCallback successCallback, FailCallback failCallback);
    // Tells the server that this player pays; not awaited.
    void UpdatePayingUserFlag();
    // Posts `form` to the game script, with the player's secret added.
    std::shared_ptr<engine::WebRequest> SendRequest(engine::WebForm form);

    engine::Routine UpdateGameDataIE(SuccessCallback successCallback, FailCallback failCallback);
    engine::Routine SendErrorLog();

private:
    static std::string FbId();
    void ResetOverwriteFlag();
};

} // namespace tessara
