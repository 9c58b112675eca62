/*
 * Runs the shared SQL statements on one SQLite handle and hands values back as text or NULL. Each
 * Execute prepares, binds, steps and finalizes a statement of its own, so none stays open between
 * calls. A write goes BeginWrite, Execute, Commit: the lock shared inside the process is taken
 * before SQLite's own and released after the commit. SQLite errors surface as StoreError.
 */
#include "SqliteConnection.h"

#include <sqlite3.h>

namespace {

// SQLite reads "?N" as the N-th parameter; the shared statements are written "$N".
std::string ToSqliteParameters(const std::string& sql) {
    // Replaces each '$', even one inside a quoted literal, so statement text must keep that
    // character for parameters: "id = $1" becomes "id = ?1".
    std::string out = sql;
    for (char& c : out)
        if (c == '$') c = '?';
    return out;
}

} // namespace

SqliteConnection::SqliteConnection(const std::string& path, std::shared_ptr<FairMutex> writeLock,
                                   bool syncEveryCommit)
    : writeLock(std::move(writeLock)) {
    // NOMUTEX turns off SQLite's own locking of the handle, so two threads must not use one
    // connection at the same time.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        std::string message = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        db = nullptr;
        throw StoreError("cannot open the SQLite database '" + path + "': " + message);
    }
    // Writers from other connections wait for the lock instead of failing at once.
    sqlite3_busy_timeout(db, 10000);
    Execute("PRAGMA journal_mode=WAL");
    Execute(syncEveryCommit ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL");
}

// Closing rolls back a transaction left open; the write lock is released after that.
SqliteConnection::~SqliteConnection() {
    sqlite3_close(db);
}

void SqliteConnection::Fail(const std::string& what) {
    throw StoreError(what + ": " + sqlite3_errmsg(db));
}

SqlResult SqliteConnection::Execute(const std::string& sql, const std::vector<SqlValue>& params) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, ToSqliteParameters(sql).c_str(), -1, &statement, nullptr) != SQLITE_OK)
        Fail("cannot prepare a statement");
    struct Finalizer {
        sqlite3_stmt* s;
        ~Finalizer() { sqlite3_finalize(s); }
    } finalizer{statement};

    for (size_t i = 0; i < params.size(); ++i) {
        int rc = params[i] ? sqlite3_bind_text(statement, static_cast<int>(i + 1), params[i]->data(),
                                               static_cast<int>(params[i]->size()), SQLITE_TRANSIENT)
                           : sqlite3_bind_null(statement, static_cast<int>(i + 1));
        if (rc != SQLITE_OK) Fail("cannot bind a parameter");
    }
    SqlResult result;
    for (;;) {
        int rc = sqlite3_step(statement);
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) Fail("a statement failed");
        SqlRow row;
        int columns = sqlite3_column_count(statement);
        for (int c = 0; c < columns; ++c) {
            // The type is asked for before the text is fetched, because a conversion to text
            // leaves SQLite's answer about the type undefined. The byte count comes after the
            // fetch, so it measures the converted text and keeps embedded zero bytes.
            if (sqlite3_column_type(statement, c) == SQLITE_NULL) {
                row.emplace_back();
            } else {
                auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
                row.emplace_back(std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, c))));
            }
        }
        result.rows.push_back(std::move(row));
    }
    // Meaningful after INSERT, UPDATE or DELETE; other statements leave SQLite's count as it was.
    result.affected = sqlite3_changes(db);
    return result;
}

void SqliteConnection::BeginWrite() {
    if (writeLock) writing = std::unique_lock(*writeLock);
    Execute("BEGIN IMMEDIATE");
}

void SqliteConnection::Commit() {
    Execute("COMMIT");
    if (writing.owns_lock()) writing.unlock();
}

void SqliteConnection::CreateSchema(const std::vector<std::string>& statements) {
    BeginWrite();
    try {
        for (const auto& statement : statements)
            Execute(statement);
        Commit();
    } catch (...) {
        // Calls SQLite directly rather than through Execute: a rollback that fails must not throw
        // and replace the error being passed on.
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        if (writing.owns_lock()) writing.unlock();
        throw;
    }
}
