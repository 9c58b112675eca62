#pragma once

#include "FairMutex.h"
#include "SqlConnection.h"

#include <memory>
#include <mutex>
#include <string>

struct sqlite3;

// A connection to the SQLite store: one file in write-ahead-log mode. With syncEveryCommit an
// answered write survives a killed process and a power cut; without it, a killed process still, but
// a power cut may take the last commits back (never corrupting the file). Several processes may
// share the file.
class SqliteConnection : public SqlConnection {
public:
    // Connections of one process that share writeLock take turns at writing in the process instead
    // of in SQLite's busy handler, which sleeps in steps of up to 100 ms.
    explicit SqliteConnection(const std::string& path, std::shared_ptr<FairMutex> writeLock = nullptr,
                              bool syncEveryCommit = true);
    ~SqliteConnection() override;
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    SqlResult Execute(const std::string& sql, const std::vector<SqlValue>& params = {}) override;
    void BeginWrite() override;
    void Commit() override;
    bool Healthy() override { return db != nullptr; }
    std::string IdentityColumn() const override { return "INTEGER PRIMARY KEY AUTOINCREMENT"; }
    void CreateSchema(const std::vector<std::string>& statements) override;

private:
    [[noreturn]] void Fail(const std::string& what);
    sqlite3* db = nullptr;
    std::shared_ptr<FairMutex> writeLock;
    std::unique_lock<FairMutex> writing;
};
