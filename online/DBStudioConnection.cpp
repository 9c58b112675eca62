/*
 * Forwards the session's calls to two controllers: game data goes to TessaraDBConnection_Ctl,
 * registration and profile to DBConnection_Ctl. It keeps no state of its own. If the controller
 * for a request is absent, the failure callback runs at once, before the method returns; the
 * getters answer with an empty text or false instead.
 */
#include "online/DBStudioConnection.h"

#include "online/DBConnection_Ctl.h"
#include "online/TessaraDBConnection_Ctl.h"

namespace tessara {

namespace {
const char* const unavailable = "The studio server connection is not available";
} // namespace

void DBStudioConnection::GetGameDataIE(std::function<void(bool skip)> onSuccess, FailCallback onFail) {
    if (TessaraDBConnection_Ctl* game = TessaraDBConnection_Ctl::Instance())
        game->GetGameData(std::move(onSuccess), std::move(onFail));
    else if (onFail)
        onFail(unavailable, "at DBStudioConnection.GetGameDataIE");
}

void DBStudioConnection::UpdateGameData(std::function<void()> onSuccess, FailCallback onFail) {
    if (TessaraDBConnection_Ctl* game = TessaraDBConnection_Ctl::Instance())
        game->UpdateGameData(std::move(onSuccess), std::move(onFail));
    else if (onFail)
        onFail(unavailable, "at DBStudioConnection.UpdateGameData");
}

// Copies the profile into the controller first, because the routine builds its form from those
// fields. The age range and country are not set here: the form sends what the controller holds,
// with the country coming from GetGeoLocationRourine.
void DBStudioConnection::RegisterOrUpdateIE(const SocialProfile& profile, std::function<void()> onSuccess,
                                            FailCallback onFail) {
    DBConnection_Ctl* db = DBConnection_Ctl::Instance();
    if (!db) {
        if (onFail) onFail(unavailable, "at DBStudioConnection.RegisterOrUpdateIE");
        return;
    }
    db->fb_id = profile.id;
    db->first_name = profile.first_name;
    db->middle_name = profile.middle_name;
    db->last_name = profile.last_name;
    db->email = profile.email;
    // The routine is started on the controller, whose member it is and whose fields it reads.
    db->StartRoutine(db->RegisterOrUpdateIE(std::move(onSuccess), std::move(onFail)));
}

// An empty text can mean either no controller or no name, and the caller cannot tell which; the
// other text getters work the same way.
std::string DBStudioConnection::first_name() const {
    const DBConnection_Ctl* db = DBConnection_Ctl::ExistingInstance();
    return db ? db->first_name : std::string();
}

std::string DBStudioConnection::middle_name() const {
    const DBConnection_Ctl* db = DBConnection_Ctl::ExistingInstance();
    return db ? db->middle_name : std::string();
}

std::string DBStudioConnection::last_name() const {
    const DBConnection_Ctl* db = DBConnection_Ctl::ExistingInstance();
    return db ? db->last_name : std::string();
}

// This is the id in memory, set as soon as a registration is requested, so it does not prove that
// the server accepted it.
std::string DBStudioConnection::fb_id() const {
    const DBConnection_Ctl* db = DBConnection_Ctl::ExistingInstance();
    return db ? db->fb_id : std::string();
}

std::string DBStudioConnection::email() const {
    const DBConnection_Ctl* db = DBConnection_Ctl::ExistingInstance();
    return db ? db->email : std::string();
}

// Reads the settings store through a static method, so it works without a live controller.
bool DBStudioConnection::LinkedFB() const {
    return DBConnection_Ctl::LinkedFB();
}

// Without a controller the requirement counts as not met.
bool DBStudioConnection::versionRequirementMet() const {
    const DBConnection_Ctl* db = DBConnection_Ctl::ExistingInstance();
    return db && db->versionRequirementMet;
}

} // namespace tessara
