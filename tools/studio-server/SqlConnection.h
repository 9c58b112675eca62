#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// A database failure (unreachable server, lost connection, full disk). Requests answer 503 on it:
// nothing was stored.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One value of a row or a parameter; every value travels as text and an empty optional is SQL NULL.
using SqlValue = std::optional<std::string>;
using SqlRow = std::vector<SqlValue>;

struct SqlResult {
    std::vector<SqlRow> rows;
    long long affected = 0;
};

// One connection to the database behind the player store. Statements use numbered parameters
// written "$1", "$2"…; values are always bound, never spliced into the text.
class SqlConnection {
public:
    virtual ~SqlConnection() = default;
    virtual SqlResult Execute(const std::string& sql, const std::vector<SqlValue>& params = {}) = 0;
    // Starts a transaction that writes (SQLite takes its write lock at once, so two writers never
    // deadlock upgrading a read lock).
    virtual void BeginWrite() = 0;
    // Commits the transaction BeginWrite started. A connection dropped inside a transaction rolls
    // it back.
    virtual void Commit() = 0;
    // False once the connection is broken; the pool then opens a new one.
    virtual bool Healthy() = 0;
    // The column type of a generated row number, in this database's dialect.
    virtual std::string IdentityColumn() const = 0;
    // Runs the statements that create the tables in one transaction, so that processes starting
    // together do not collide.
    virtual void CreateSchema(const std::vector<std::string>& statements) = 0;
};
