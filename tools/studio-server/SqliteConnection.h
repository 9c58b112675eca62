#pragma once

#include "SqlConnection.h"

#include <string>

struct sqlite3;

// A connection to the SQLite store: one file in write-ahead-log mode, every commit synced, so an
// answered write survives a killed process or a power cut. Several processes may share the file.
class SqliteConnection : public SqlConnection {
public:
    explicit SqliteConnection(const std::string& path);
    ~SqliteConnection() override;
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    SqlResult Execute(const std::string& sql, const std::vector<SqlValue>& params = {}) override;
    void BeginWrite() override;
    bool Healthy() override { return db != nullptr; }
    std::string IdentityColumn() const override { return "INTEGER PRIMARY KEY AUTOINCREMENT"; }
    void CreateSchema(const std::vector<std::string>& statements) override;

private:
    [[noreturn]] void Fail(const std::string& what);
    sqlite3* db = nullptr;
};
