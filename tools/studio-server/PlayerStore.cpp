/*
 * Keeps versions, players and error logs in three SQL tables, reached through connections leased
 * from a pool. Reads hand a lambda to Run; changes hand one to Write, which adds a transaction
 * around the same lease. The lambda executes one or two statements and turns text cells into
 * structs, while callers' values travel as $n parameters. Rules that must hold between concurrent
 * requests, such as who owns an id or whether a high score may change, are decided inside the SQL
 * statement, not by a read followed by a write. The constructor creates the tables the other
 * methods rely on.
 */
#include "PlayerStore.h"

#include "ServerTime.h"

#include <ctime>

namespace {

// ReadPlayer reads these columns by position: fb_id is cell 0 and updated_at is cell 15. A column
// added, removed or moved here needs the same change there, and ListPlayers appends its log count
// as cell 16.
constexpr const char* kPlayerColumns =
    "fb_id, secret_digest, first_name, last_name, middle_name, age_range, email, country, has_game_data,"
    " highscore, styles, user_data, paying_user, overwrite, registered_at, updated_at";

// Cells arrive as text, so numbers are parsed here. NULL gives 0; text that does not start with a
// number makes std::stoll throw.
long long ToInteger(const SqlValue& value) {
    return value ? std::stoll(*value) : 0;
}

// Needs at least the 16 cells of kPlayerColumns, in that order.
PlayerRecord ReadPlayer(const SqlRow& row) {
    PlayerRecord p;
    p.fbId = row[0].value_or("");
    p.secretDigest = row[1].value_or("");
    p.profile = {row[2].value_or(""), row[3].value_or(""), row[4].value_or(""),
                 row[5].value_or(""), row[6].value_or(""), row[7].value_or("")};
    p.hasGameData = ToInteger(row[8]) != 0;
    p.highscore = ToInteger(row[9]);
    // Styles, user data and the update time stay optional, so a player who never uploaded (NULL)
    // can be told from one who uploaded an empty text.
    p.styles = row[10];
    p.userData = row[11];
    p.payingUser = static_cast<int>(ToInteger(row[12]));
    p.overwrite = static_cast<int>(ToInteger(row[13]));
    p.registeredAt = row[14].value_or("");
    p.updatedAt = row[15];
    // Only ListPlayers selects a 17th cell. A record from FindPlayer keeps errorLogCount at 0 even
    // when the player has logs.
    if (row.size() > 16) p.errorLogCount = ToInteger(row[16]);
    return p;
}

std::string Now() {
    return IsoTimestamp(std::time(nullptr));
}

} // namespace

// Runs fn on a leased connection; a failed connection is not given back.
template <typename Fn>
auto PlayerStore::Run(Fn&& fn) {
    // The lease lasts until this function returns, so fn must copy what it needs out of the
    // connection and not keep a reference to it.
    auto connection = pool.Acquire();
    try {
        return fn(*connection);
    } catch (...) {
        // Any exception ends up here, also one from parsing a cell. Write sends no rollback, so
        // the connection may still be inside an open transaction that the next lease would
        // inherit.
        connection.Discard();
        throw;
    }
}

// Runs fn in a write transaction and commits it.
template <typename Fn>
auto PlayerStore::Write(Fn&& fn) {
    return Run([&](SqlConnection& db) {
        db.BeginWrite();
        // A void result cannot be stored in a variable, so the two kinds of lambda are separated
        // at compile time.
        if constexpr (std::is_void_v<decltype(fn(db))>) {
            fn(db);
            db.Commit();
        } else {
            // The result is held back until the commit has succeeded. If Commit throws, the caller
            // gets the exception and never a "true" for a change that was not stored.
            auto result = fn(db);
            db.Commit();
            return result;
        }
    });
}

PlayerStore::PlayerStore(ConnectionPool& pool) : pool(pool) {
    Run([](SqlConnection& db) {
        // The order matters: error_logs refers to players, and the index and the default row need
        // their tables. CreateSchema gets Run instead of Write because it opens its own
        // transaction, as the PostgreSQL connection shows. DO NOTHING keeps the values from
        // SetVersion when the server starts again.
        db.CreateSchema({
            "CREATE TABLE IF NOT EXISTS versions (app_name TEXT PRIMARY KEY, current_version TEXT NOT NULL,"
            " min_version TEXT NOT NULL, display_text TEXT NOT NULL)",
            "CREATE TABLE IF NOT EXISTS players (fb_id TEXT PRIMARY KEY, secret_digest TEXT NOT NULL,"
            " first_name TEXT NOT NULL, last_name TEXT NOT NULL, middle_name TEXT NOT NULL,"
            " age_range TEXT NOT NULL, email TEXT NOT NULL, country TEXT NOT NULL,"
            " has_game_data INTEGER NOT NULL DEFAULT 0, highscore INTEGER NOT NULL DEFAULT 0,"
            " styles TEXT, user_data TEXT, paying_user INTEGER NOT NULL DEFAULT 0,"
            " overwrite INTEGER NOT NULL DEFAULT 0, registered_at TEXT NOT NULL, updated_at TEXT)",
            "CREATE TABLE IF NOT EXISTS error_logs (id " + db.IdentityColumn() +
                ", fb_id TEXT NOT NULL REFERENCES players(fb_id), received_at TEXT NOT NULL,"
                " error_log TEXT NOT NULL)",
            "CREATE INDEX IF NOT EXISTS error_logs_by_player ON error_logs (fb_id, id)",
            std::string("INSERT INTO versions (app_name, current_version, min_version, display_text)"
                        " VALUES ('") +
                kDefaultApp + "', '0', '0', '') ON CONFLICT (app_name) DO NOTHING",
        });
    });
}

std::optional<VersionInfo> PlayerStore::Version(const std::string& appName) {
    return Run([&](SqlConnection& db) -> std::optional<VersionInfo> {
        auto r = db.Execute(
            "SELECT current_version, min_version, display_text FROM versions WHERE app_name = $1", {appName});
        // An application name without a row is a normal answer, not an error.
        if (r.rows.empty()) return std::nullopt;
        const auto& row = r.rows.front();
        return VersionInfo{row[0].value_or(""), row[1].value_or(""), row[2].value_or("")};
    });
}

void PlayerStore::SetVersion(const std::string& appName, const VersionInfo& v) {
    Write([&](SqlConnection& db) {
        // "excluded" is the row the INSERT tried to add, so one statement either creates the
        // application or replaces all three of its values.
        db.Execute("INSERT INTO versions (app_name, current_version, min_version, display_text)"
                   " VALUES ($1, $2, $3, $4) ON CONFLICT (app_name) DO UPDATE SET"
                   " current_version = excluded.current_version, min_version = excluded.min_version,"
                   " display_text = excluded.display_text",
                   {appName, v.currentVersion, v.minVersion, v.displayText});
    });
}

std::optional<PlayerRecord> PlayerStore::FindPlayer(const std::string& fbId) {
    return Run([&](SqlConnection& db) -> std::optional<PlayerRecord> {
        auto r =
            db.Execute(std::string("SELECT ") + kPlayerColumns + " FROM players p WHERE fb_id = $1", {fbId});
        if (r.rows.empty()) return std::nullopt;
        return ReadPlayer(r.rows.front());
    });
}

bool PlayerStore::ClaimPlayer(const std::string& fbId, const std::string& secretDigest,
                              const PlayerProfile& p) {
    return Write([&](SqlConnection& db) {
        // One statement covers three cases. An unknown id is inserted (1 row affected), an id
        // whose secret was reset gets the new digest and profile (1 row), and an id that has a
        // secret fails the WHERE (0 rows, so false). Checking first and writing later would let
        // two registrations both succeed. registered_at is not in the SET list, so a player who
        // claims the id again keeps the first date, and the game data stays too.
        auto r = db.Execute(
            "INSERT INTO players (fb_id, secret_digest, first_name, last_name, middle_name, age_range, email,"
            " country, registered_at) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9)"
            " ON CONFLICT (fb_id) DO UPDATE SET secret_digest = excluded.secret_digest,"
            " first_name = excluded.first_name, last_name = excluded.last_name,"
            " middle_name = excluded.middle_name, age_range = excluded.age_range, email = excluded.email,"
            " country = excluded.country WHERE players.secret_digest = ''",
            {fbId, secretDigest, p.firstName, p.lastName, p.middleName, p.ageRange, p.email, p.country,
             Now()});
        return r.affected == 1;
    });
}

void PlayerStore::UpdateProfile(const std::string& fbId, const PlayerProfile& p) {
    Write([&](SqlConnection& db) {
        // An unknown id matches no row and passes silently; the caller has to know that the player
        // exists.
        db.Execute("UPDATE players SET first_name = $2, last_name = $3, middle_name = $4, age_range = $5,"
                   " email = $6, country = $7 WHERE fb_id = $1",
                   {fbId, p.firstName, p.lastName, p.middleName, p.ageRange, p.email, p.country});
    });
}

void PlayerStore::UpdateGameData(const std::string& fbId, long long highscore, const std::string& styles,
                                 const std::string& userData) {
    Write([&](SqlConnection& db) {
        // The CASE sees the flag as it is at the moment of the update. With a stored score of 500
        // and an upload of 900, overwrite 0 stores 900, while overwrite 1 or 2 keeps 500; styles
        // and user data are replaced either way. A lower upload also replaces the score, as
        // nothing here takes the maximum.
        db.Execute("UPDATE players SET has_game_data = 1, styles = $3, user_data = $4, updated_at = $5,"
                   " highscore = CASE WHEN overwrite = 0 THEN CAST($2 AS INTEGER) ELSE highscore END"
                   " WHERE fb_id = $1",
                   {fbId, std::to_string(highscore), styles, userData, Now()});
    });
}

void PlayerStore::AddErrorLog(const std::string& fbId, const std::string& errorLog) {
    Write([&](SqlConnection& db) {
        db.Execute("INSERT INTO error_logs (fb_id, received_at, error_log) VALUES ($1, $2, $3)",
                   {fbId, Now(), errorLog});
        // Runs after the insert so that the new log counts: with 20 stored, the insert makes 21
        // and this removes the one with the lowest id. Ordering by id avoids ties, since
        // received_at has only whole seconds. Both statements share a transaction, so the new log
        // is not committed without the trim.
        db.Execute("DELETE FROM error_logs WHERE fb_id = $1 AND id NOT IN"
                   " (SELECT id FROM error_logs WHERE fb_id = $1 ORDER BY id DESC LIMIT " +
                       std::to_string(kErrorLogsKept) + ")",
                   {fbId});
    });
}

bool PlayerStore::SetPayingUser(const std::string& fbId, int payingUser) {
    // fb_id is the primary key, so the update touches one row or none, and the count doubles as
    // the test for a known player.
    return Write([&](SqlConnection& db) {
        return db.Execute("UPDATE players SET paying_user = CAST($2 AS INTEGER) WHERE fb_id = $1",
                          {fbId, std::to_string(payingUser)})
                   .affected == 1;
    });
}

// Setting 0 lets uploads change the high score again but does not take has_game_data back: a
// player without uploads who is set to 2 and then to 0 keeps has_game_data 1.
bool PlayerStore::SetOverwrite(const std::string& fbId, int overwrite) {
    return Write([&](SqlConnection& db) {
        // An order to the game (1, 2) gives the download something to answer even before an upload.
        return db.Execute("UPDATE players SET overwrite = CAST($2 AS INTEGER),"
                          " has_game_data = CASE WHEN CAST($2 AS INTEGER) = 0 THEN has_game_data ELSE 1 END"
                          " WHERE fb_id = $1",
                          {fbId, std::to_string(overwrite)})
                   .affected == 1;
    });
}

bool PlayerStore::SetHighscoreCorrection(const std::string& fbId, long long highscore) {
    return Write([&](SqlConnection& db) {
        // Score and flag change in one statement. Were the score set first and the flag later, an
        // upload in between would still find overwrite 0 and replace the correction.
        return db.Execute(
                     "UPDATE players SET highscore = CAST($2 AS INTEGER), overwrite = 1, has_game_data = 1"
                     " WHERE fb_id = $1",
                     {fbId, std::to_string(highscore)})
                   .affected == 1;
    });
}

bool PlayerStore::ResetSecret(const std::string& fbId) {
    return Write([&](SqlConnection& db) {
        // The empty digest is the state ClaimPlayer's WHERE looks for. The row itself stays, so
        // scores, flags and logs survive the reset.
        return db.Execute("UPDATE players SET secret_digest = '' WHERE fb_id = $1", {fbId}).affected == 1;
    });
}

std::vector<PlayerRecord> PlayerStore::ListPlayers() {
    return Run([&](SqlConnection& db) {
        std::vector<PlayerRecord> players;
        // The subquery counts each player's logs and gives 0 for a player without any; it must
        // stay last to land in cell 16. Ids are text and sort as such, not by numeric value.
        for (const auto& row : db.Execute(std::string("SELECT ") + kPlayerColumns +
                                          ",(SELECT COUNT(*) FROM error_logs e WHERE e.fb_id = p.fb_id) FROM "
                                          "players p ORDER BY fb_id")
                                   .rows)
            players.push_back(ReadPlayer(row));
        return players;
    });
}

std::vector<ErrorLogEntry> PlayerStore::ErrorLogs(const std::string& fbId) {
    return Run([&](SqlConnection& db) {
        std::vector<ErrorLogEntry> logs;
        // The loop reads the rows member of a temporary result directly, which keeps that result
        // alive until the loop ends. An unknown player gives an empty list, just like one without
        // logs.
        for (const auto& row :
             db.Execute("SELECT received_at, error_log FROM error_logs WHERE fb_id = $1 ORDER BY id DESC",
                        {fbId})
                 .rows)
            logs.push_back({row[0].value_or(""), row[1].value_or("")});
        return logs;
    });
}
