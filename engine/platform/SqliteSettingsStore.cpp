/*
 * Keeps settings in memory maps and mirrors each change into one SQLite table. A setter updates
 * the maps and queues the change in pending_, then Persist tries to write the queue; the queue is
 * emptied only after the file has taken it, so a failed write is replayed later. Open connects
 * first and loads second, while Detached starts from given values with no connection. Reads come
 * from values_, except for long texts listed in inFile_, which are fetched from the file. ReadRows
 * and WriteFresh work on their own connections and serve to salvage a file into a new one.
 */
#include "engine/platform/SqliteSettingsStore.h"

#include "engine/platform/Log.h"

#include <climits>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <sys/stat.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

// The kind column says which type a value holds, so that a key written as an integer never reads
// back as a float even where SQLite would convert between them.
enum Kind : int { kInt = 0, kFloat = 1, kText = 2 };

// The value column has no declared type, so SQLite stores what Bind passes without converting it.
// The table keeps its implicit rowid, which Load and ReadRows rely on, and the text primary key
// gives it the automatic index that ReadRows names.
constexpr const char* kSchema = "CREATE TABLE IF NOT EXISTS settings ("
                                "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)";

// SQLite's extended result codes carry the primary code in their low byte: SQLITE_CORRUPT_INDEX is
// 779, and 779 & 0xff is 11, SQLITE_CORRUPT.
bool IsDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// The text is fetched before its size, because the fetch may convert the value and the byte count
// must be that of the converted text. The explicit length keeps embedded zero bytes; a NULL column
// gives an empty string.
std::string Text(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

// Reads the value of a row (key, kind, value) starting at `column`; false for an unknown kind.
bool ReadValue(sqlite3_stmt* statement, int column, SettingValue& out) {
    switch (sqlite3_column_int(statement, column)) {
    case kInt: {
        // Read wide: a value beyond 32 bits (written by something else, or damaged) is answered as its
        // text, which every reader of a number refuses and reports, instead of wrapping into another number.
        const sqlite3_int64 wide = sqlite3_column_int64(statement, column + 1);
        // For example 3000000000 is above INT_MAX (2147483647) and comes out as the text
        // "3000000000".
        if (wide < INT_MIN || wide > INT_MAX)
            out = SettingValue(std::to_string(wide));
        else
            out = SettingValue(static_cast<int>(wide));
        return true;
    }
    case kFloat:
        out.emplace<float>(static_cast<float>(sqlite3_column_double(statement, column + 1)));
        return true;
    case kText:
        out.emplace<std::string>(Text(statement, column + 1));
        return true;
    // `out` is left as it was, and the callers skip the row.
    default:
        return false;
    }
}

// Fills ?1 key, ?2 kind and ?3 value, so every statement given to it must number its parameters
// this way. SQLITE_TRANSIENT makes SQLite copy the bytes, so the strings need not outlive the
// call.
void Bind(sqlite3_stmt* upsert, const std::string& key, const SettingValue& value) {
    sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_int(upsert, 2, kInt);
        sqlite3_bind_int(upsert, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        sqlite3_bind_int(upsert, 2, kFloat);
        // Widening a float to a double is exact, so the cast back in ReadValue gives the same
        // number.
        sqlite3_bind_double(upsert, 3, static_cast<double>(*f));
    } else {
        const std::string& text = std::get<std::string>(value);
        sqlite3_bind_int(upsert, 2, kText);
        sqlite3_bind_text(upsert, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
}

// SQLite creates the WAL and its index with the main file's permissions, so a file made read-only
// once leaves read-only side files behind; they follow the main file again once it is writable.
void AlignSideFilePermissions(const std::string& path) {
    struct stat main {};
    // With the main file missing or not writable there are no useful rights to pass on.
    if (::stat(path.c_str(), &main) != 0 || ::access(path.c_str(), W_OK) != 0) return;
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::string side = path + suffix;
        struct stat info {};
        // Only files owned by this user are touched, since an ordinary user may not change the
        // mode of others. With the main file at 0644, a "-wal" left at 0444 becomes 0644.
        if (::stat(side.c_str(), &info) == 0 && (info.st_mode & 0777) != (main.st_mode & 0777) &&
            info.st_uid == ::geteuid())
            ::chmod(side.c_str(), main.st_mode & 0777);
    }
}

// "file:<path>?immutable=1": the file read without locks, index or WAL.
std::string ImmutableUri(const std::string& path) {
    std::string uri = "file:";
    for (char c : path) {
        // These three have a meaning of their own in a URI: escape, start of the query, start of
        // the fragment. The path "a#1.db" becomes "file:a%231.db?immutable=1".
        if (c == '%' || c == '?' || c == '#') {
            // Room for the percent sign, two hex digits and the terminating zero.
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

// One connection, closed when it goes out of scope.
struct Connection {
    sqlite3* db = nullptr;
    // sqlite3_close accepts null, but refuses to close while a statement is still open, so each
    // user finalizes its statements before the Connection goes out of scope.
    ~Connection() { sqlite3_close(db); }
};

} // namespace

// Only the pointer `vfs` is kept, and reconnecting uses it again, so the name must live as long as
// the store.
SqliteSettingsStore::SqliteSettingsStore(std::string path, const char* vfs)
    : path_(std::move(path)), vfs_(vfs) {}

// Closes without another attempt to write what is waiting; a caller that wants one calls Flush
// first.
SqliteSettingsStore::~SqliteSettingsStore() {
    Disconnect();
}

// The result code of the failing step decides the kind of failure: SQLITE_NOTADB gives BadFile,
// while SQLITE_FULL or SQLITE_BUSY gives Unusable. The half-opened store closes its connection as
// it is destroyed.
std::unique_ptr<SqliteSettingsStore> SqliteSettingsStore::Open(const std::string& path, OpenFailure& failure,
                                                               std::string& error, const char* vfs) {
    failure = OpenFailure::None;
    std::unique_ptr<SqliteSettingsStore> store(new SqliteSettingsStore(path, vfs));
    int code = SQLITE_OK;
    if (store->Connect(error, code) && store->Load(error, code)) return store;
    failure = IsDamage(code) ? OpenFailure::BadFile : OpenFailure::Unusable;
    return nullptr;
}

std::unique_ptr<SqliteSettingsStore> SqliteSettingsStore::Detached(const std::string& path, const char* vfs,
                                                                   std::map<std::string, SettingValue> values,
                                                                   bool valuesComplete,
                                                                   const std::string& problem) {
    std::unique_ptr<SqliteSettingsStore> store(new SqliteSettingsStore(path, vfs));
    store->values_ = std::move(values);
    store->mayWrite_ = valuesComplete;
    // With reconnect_ set and the attempt time set to now, the first write within RetrySeconds is
    // only queued; a later one, or Flush, opens the file.
    store->reconnect_ = true;
    store->lastAttempt_ = std::chrono::steady_clock::now();
    store->SetProblem(problem);
    return store;
}

// Can be called again on a store that was connected before, which is how Persist recovers. On
// failure nothing stays open, so db_ and the statements are null.
bool SqliteSettingsStore::Connect(std::string& error, int& code) {
    Disconnect();
    // Must come before the open, because SQLite opens the side files with the rights they have
    // then.
    AlignSideFilePermissions(path_);
    code = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, vfs_);
    auto fail = [&](int rc) {
        code = rc;
        // The message belongs to the connection, so it is copied before Disconnect closes it.
        error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        Disconnect();
        return false;
    };
    if (code != SQLITE_OK) return fail(code);
    // A file without write access opens read-only without an error; it is not usable for saving.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        error = "the file is read-only";
        code = SQLITE_READONLY;
        Disconnect();
        return false;
    }
    sqlite3_busy_timeout(db_, 2000);
    // The pragmas touch the file header, so a file that is not a database fails here already.
    for (const char* setup : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL", kSchema})
        if (int rc = sqlite3_exec(db_, setup, nullptr, nullptr, nullptr); rc != SQLITE_OK) return fail(rc);
    const char* statements[] = {
        "INSERT INTO settings (key, kind, value) VALUES (?1, ?2, ?3) "
        "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
        "DELETE FROM settings WHERE key = ?1",
        "DELETE FROM settings",
    };
    // Same order as the texts in `statements`. They are prepared after kSchema has run, since
    // preparing fails while the table does not exist.
    sqlite3_stmt** targets[] = {&upsert_, &erase_, &eraseAll_};
    for (int i = 0; i < 3; ++i)
        if (int rc = sqlite3_prepare_v2(db_, statements[i], -1, targets[i], nullptr); rc != SQLITE_OK)
            return fail(rc);
    return true;
}

// Statements go before the connection, which would not close otherwise. Finalize and close accept
// null, so this also cleans up after a Connect that stopped halfway, and may run twice.
void SqliteSettingsStore::Disconnect() {
    for (sqlite3_stmt** statement : {&upsert_, &erase_, &eraseAll_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    sqlite3_close(db_);
    db_ = nullptr;
}

bool SqliteSettingsStore::Load(std::string& error, int& code) {
    auto fail = [&](int rc) {
        code = rc;
        error = sqlite3_errmsg(db_);
        return false;
    };
    // quick_check finds damaged pages, also in the key index that a plain read never touches.
    sqlite3_stmt* check = nullptr;
    if (int rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr); rc != SQLITE_OK)
        return fail(rc);
    // A sound file answers with the single row "ok"; otherwise the first row describes a problem,
    // and that one is enough for the message.
    int rc = sqlite3_step(check);
    const std::string verdict = rc == SQLITE_ROW ? Text(check, 0) : "";
    sqlite3_finalize(check);
    if (rc != SQLITE_ROW) return fail(rc);
    if (verdict != "ok") {
        // The statement itself succeeded here, so the code is set by hand to make Open report
        // BadFile.
        code = SQLITE_CORRUPT;
        error = "integrity check failed: " + verdict;
        return false;
    }

    // typeof() tells a text from a number without reading it; a text's size comes from its record
    // through a blob handle, so a long one is never read here.
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* one = nullptr;
    if (rc = sqlite3_prepare_v2(db_, "SELECT rowid, key, typeof(value) FROM settings", -1, &select, nullptr);
        rc != SQLITE_OK)
        return fail(rc);
    if (rc = sqlite3_prepare_v2(db_, "SELECT kind, value FROM settings WHERE rowid = ?1", -1, &one, nullptr);
        rc != SQLITE_OK) {
        sqlite3_finalize(select);
        return fail(rc);
    }
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const sqlite3_int64 rowid = sqlite3_column_int64(select, 0);
        std::string key = Text(select, 1);
        // A blob handle opens only on a text or blob value; numbers go straight to the read by
        // rowid.
        if (const std::string type = Text(select, 2); type == "text" || type == "blob") {
            sqlite3_blob* blob = nullptr;
            if (sqlite3_blob_open(db_, "main", "settings", "value", rowid, 0, &blob) == SQLITE_OK) {
                const auto bytes = static_cast<std::size_t>(sqlite3_blob_bytes(blob));
                sqlite3_blob_close(blob);
                // A text of exactly 1048576 bytes is still loaded; one byte more and only its size
                // is noted.
                if (bytes > InMemoryTextBytes) {
                    inFile_[key] = bytes;
                    continue;
                }
            } else {
                sqlite3_blob_close(blob);
            }
        }
        // A statement that has been stepped takes no new bindings until it is reset. Doing it at
        // the top covers every way the previous round ended.
        sqlite3_reset(one);
        sqlite3_bind_int64(one, 1, rowid);
        if (sqlite3_step(one) != SQLITE_ROW) continue;
        if (SettingValue value; ReadValue(one, 0, value))
            values_[key] = std::move(value);
        else
            Log::Warning("Settings key \"" + key + "\" has an unknown value kind and is ignored");
    }
    sqlite3_finalize(one);
    sqlite3_finalize(select);
    // Anything but SQLITE_DONE means the walk over the keys stopped early, so the load fails
    // instead of passing off part of the file as all of it.
    if (rc != SQLITE_DONE) return fail(rc);
    return true;
}

// Called by Read for keys in inFile_. Every change to a key removes it from that map first, so an
// outdated text is not fetched while its replacement waits in pending_.
std::optional<SettingValue> SqliteSettingsStore::ReadFromFile(const std::string& key) const {
    // Its own read-only connection: the main one may be closed while the file cannot be written.
    Connection c;
    sqlite3_stmt* select = nullptr;
    std::optional<SettingValue> result;
    if (sqlite3_open_v2(path_.c_str(), &c.db, SQLITE_OPEN_READONLY, vfs_) == SQLITE_OK &&
        sqlite3_prepare_v2(c.db, "SELECT kind, value FROM settings WHERE key = ?1", -1, &select, nullptr) ==
            SQLITE_OK) {
        sqlite3_bind_text(select, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(select) == SQLITE_ROW) {
            if (SettingValue value; ReadValue(select, 0, value)) result = std::move(value);
        }
    }
    if (!result)
        Log::Error("Settings key \"" + key + "\" could not be read from " + path_ + " (" +
                   (c.db ? sqlite3_errmsg(c.db) : "the file does not open") + ")");
    // Comes after the log line, which needs the connection's message, and before `c` closes.
    sqlite3_finalize(select);
    return result;
}

// Collects rows in up to two passes, then compares them with the key index to name what is
// missing. A row with an unknown kind is not kept either, so its key also lands in `lost`.
std::map<std::string, SettingValue> SqliteSettingsStore::ReadRows(const std::string& path, const char* vfs,
                                                                  std::string& error,
                                                                  std::vector<std::string>& lost) {
    std::map<std::string, SettingValue> rows;
    Connection c;
    int rc = sqlite3_open_v2(path.c_str(), &c.db, SQLITE_OPEN_READONLY, vfs);
    // A WAL file needs its index, which a full disk or a read-only folder cannot take. With no WAL
    // content left the main file alone holds every key and is read as it is.
    std::error_code ec;
    // Immutable mode ignores the WAL, so falling back to it while the WAL has content would drop
    // committed changes. A size that cannot be read comes back as a huge number and counts as
    // content.
    const bool noWal = !fs::exists(path + "-wal", ec) || fs::file_size(path + "-wal", ec) == 0;
    if ((rc != SQLITE_OK ||
         sqlite3_exec(c.db, "SELECT 1 FROM settings LIMIT 1", nullptr, nullptr, nullptr) != SQLITE_OK) &&
        noWal) {
        // The failed open may still have left a handle, which the next open would overwrite.
        sqlite3_close(c.db);
        c.db = nullptr;
        rc = sqlite3_open_v2(ImmutableUri(path).c_str(), &c.db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, vfs);
    }
    if (rc != SQLITE_OK) {
        error = c.db ? sqlite3_errmsg(c.db) : sqlite3_errstr(rc);
        return rows;
    }
    // The rows in rowid order from the front, and from the back when a damaged page stops the first
    // pass: every row on either side of the damage is kept.
    const char* passes[] = {"SELECT key, kind, value FROM settings ORDER BY rowid",
                            "SELECT key, kind, value FROM settings ORDER BY rowid DESC"};
    // If row 5 of 10 cannot be read, the first pass gives 1 to 4 and the second 10 down to 6.
    // emplace keeps a key already read, and `error` keeps the first reason.
    for (const char* pass : passes) {
        sqlite3_stmt* select = nullptr;
        int rc = sqlite3_prepare_v2(c.db, pass, -1, &select, nullptr);
        if (rc == SQLITE_OK)
            while ((rc = sqlite3_step(select)) == SQLITE_ROW)
                if (SettingValue value; ReadValue(select, 1, value))
                    rows.emplace(Text(select, 0), std::move(value));
        if (rc != SQLITE_DONE && error.empty()) error = sqlite3_errmsg(c.db);
        sqlite3_finalize(select);
        if (rc == SQLITE_DONE) break;
    }
    // The key index names the keys on damaged row pages that could not be read.
    sqlite3_stmt* keys = nullptr;
    // INDEXED BY forces the walk through the index, which holds the keys itself, so the damaged
    // row pages are not needed.
    if (sqlite3_prepare_v2(c.db,
                           "SELECT key FROM settings INDEXED BY sqlite_autoindex_settings_1 ORDER BY key", -1,
                           &keys, nullptr) == SQLITE_OK)
        while (sqlite3_step(keys) == SQLITE_ROW)
            if (std::string key = Text(keys, 0); !rows.count(key)) lost.push_back(std::move(key));
    sqlite3_finalize(keys);
    return rows;
}

// All rows go in as one transaction, so a failure stores none of them: closing the connection
// rolls it back. The insert has no conflict clause, so a key already in the file makes it fail.
bool SqliteSettingsStore::WriteFresh(const std::string& path,
                                     const std::map<std::string, SettingValue>& values, std::string& error) {
    Connection c;
    auto fail = [&] {
        error = c.db ? sqlite3_errmsg(c.db) : "cannot create " + path;
        return false;
    };
    if (sqlite3_open_v2(path.c_str(), &c.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK)
        return fail();
    if (sqlite3_exec(c.db, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(c.db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail();
    sqlite3_stmt* insert = nullptr;
    if (sqlite3_prepare_v2(c.db, "INSERT INTO settings (key, kind, value) VALUES (?1, ?2, ?3)", -1, &insert,
                           nullptr) != SQLITE_OK)
        return fail();
    for (const auto& [key, value] : values) {
        Bind(insert, key, value);
        const int rc = sqlite3_step(insert);
        sqlite3_reset(insert);
        if (rc != SQLITE_DONE) {
            sqlite3_finalize(insert);
            return fail();
        }
    }
    sqlite3_finalize(insert);
    if (sqlite3_exec(c.db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return fail();
    return true;
}

// The reset makes the statement usable again, and clearing the bindings frees SQLite's copy of a
// possibly long text at once. `code` keeps the result of the step.
bool SqliteSettingsStore::Step(sqlite3_stmt* statement, std::string& error, int& code) {
    code = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (code == SQLITE_DONE) return true;
    error = sqlite3_errmsg(db_);
    return false;
}

bool SqliteSettingsStore::WritePending(std::string& error, int& code) {
    // One change is one autocommit statement (the common case, ~30 µs); more go in one transaction.
    const bool batch = (eraseAllPending_ ? 1u : 0u) + pending_.size() > 1;
    // One waiting key counts 1 and needs no BEGIN; an erase-all plus one key counts 2 and does.
    if (batch && (code = sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr)) != SQLITE_OK) {
        error = sqlite3_errmsg(db_);
        return false;
    }
    // The erase-all runs first because EraseAll empties pending_, so whatever waits there was set
    // afterwards. EraseAll followed by SetInt("a", 1) leaves just "a" in the file.
    bool ok = !eraseAllPending_ || Step(eraseAll_, error, code);
    for (auto it = pending_.begin(); ok && it != pending_.end(); ++it) {
        if (it->second) {
            Bind(upsert_, it->first, *it->second);
            ok = Step(upsert_, error, code);
        } else {
            sqlite3_bind_text(erase_, 1, it->first.data(), static_cast<int>(it->first.size()),
                              SQLITE_TRANSIENT);
            ok = Step(erase_, error, code);
        }
    }
    if (batch && ok && (code = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr)) != SQLITE_OK) {
        error = sqlite3_errmsg(db_);
        ok = false;
    }
    // Undoes the part already written; the queue is still complete for the next attempt.
    if (batch && !ok) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    if (!ok) return false;
    pending_.clear();
    eraseAllPending_ = false;
    return true;
}

// Every change ends here after it has reached the maps and the queue, so returning early loses
// nothing in memory.
void SqliteSettingsStore::Persist(bool now) {
    if (!mayWrite_) return;
    const auto time = std::chrono::steady_clock::now();
    // After a failure at 0 s, a write at 3 s is only queued, and one at 6 s tries again and takes
    // the queued changes with it. While saving works there is no wait.
    if (reconnect_ && !now && time - lastAttempt_ < std::chrono::duration<double>(RetrySeconds)) return;
    lastAttempt_ = time;
    std::string error;
    int code = SQLITE_OK;
    if (reconnect_ && !Connect(error, code)) {
        SetProblem(error);
        return;
    }
    reconnect_ = false;
    if (WritePending(error, code)) {
        SetProblem("");
        return;
    }
    // The next attempt opens the file afresh: access rights or space may have come back by then.
    reconnect_ = true;
    SetProblem(error);
}

// Queues all texts before the one call to Persist, so WritePending puts them in one transaction.
// Calling Write for each would commit them one by one.
void SqliteSettingsStore::SetStrings(const std::vector<std::pair<std::string, std::string>>& values) {
    for (const auto& [key, value] : values) {
        inFile_.erase(key);
        pending_[key] = SettingValue(value);
        values_[key] = SettingValue(value);
    }
    Persist(false);
}

// The writer connects but does not load, so reading through it finds only what it wrote itself.
// The store on the main thread learns of those values through Adopt.
std::unique_ptr<SettingsStore> SqliteSettingsStore::OpenWriterConnection() const {
    if (!problem_.empty() || !mayWrite_) return nullptr;
    std::unique_ptr<SqliteSettingsStore> writer(new SqliteSettingsStore(path_, vfs_));
    writer->silent_ = true;
    std::string error;
    int code = SQLITE_OK;
    if (!writer->Connect(error, code)) return nullptr;
    return writer;
}

// Logs only when saving stops or starts working again. A different reason during the same trouble
// just replaces the text, so retries do not fill the log.
void SqliteSettingsStore::SetProblem(const std::string& problem) {
    if (problem == problem_) return;
    if (silent_) {
        problem_ = problem;
        return;
    }
    if (problem.empty())
        Log::Info("Progress is saved again to the settings file " + path_);
    else if (problem_.empty())
        Log::Error("Progress cannot be saved: the settings file " + path_ + " cannot be written (" + problem +
                   "); this run keeps its values in memory" +
                   (mayWrite_ ? " and tries again later" : " and leaves the file as it is"));
    problem_ = problem;
}

// A key is in values_ or in inFile_, not in both: Load picks one, and every change removes it from
// inFile_.
std::optional<SettingValue> SqliteSettingsStore::Read(const std::string& key) const {
    auto it = values_.find(key);
    if (it != values_.end()) return it->second;
    if (inFile_.count(key)) return ReadFromFile(key);
    return std::nullopt;
}

bool SqliteSettingsStore::Holds(const std::string& key) const {
    return values_.count(key) || inFile_.count(key);
}

std::optional<std::size_t> SqliteSettingsStore::TextSize(const std::string& key) const {
    if (auto it = inFile_.find(key); it != inFile_.end()) return it->second;
    return SettingsStore::TextSize(key);
}

// Leaves pending_ alone, so the value is not written a second time.
void SqliteSettingsStore::Adopt(const std::string& key, SettingValue value) {
    inFile_.erase(key);
    values_[key] = std::move(value);
}

void SqliteSettingsStore::Write(const std::string& key, SettingValue value) {
    inFile_.erase(key);
    // Copied here before the next line moves the value away.
    pending_[key] = value;
    values_[key] = std::move(value);
    Persist(false);
}

void SqliteSettingsStore::Erase(const std::string& key) {
    inFile_.erase(key);
    // The empty entry stays as an order to delete, since the file may still hold the key; it also
    // replaces a value that was waiting.
    pending_[key] = std::nullopt;
    values_.erase(key);
    Persist(false);
}

void SqliteSettingsStore::EraseAll() {
    inFile_.clear();
    // Earlier changes are pointless once the whole table is to be emptied.
    pending_.clear();
    eraseAllPending_ = true;
    values_.clear();
    Persist(false);
}

void SqliteSettingsStore::Flush() {
    // Passes `now`, so it does not wait for RetrySeconds to run out.
    if (!pending_.empty() || eraseAllPending_) Persist(true);
    // A passive checkpoint does not wait for other connections; pages it cannot move stay in the
    // WAL.
    if (db_ && !reconnect_)
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

} // namespace engine
