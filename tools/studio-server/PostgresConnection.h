#pragma once

#include "SqlConnection.h"

#include <string>

struct pg_conn;

// A connection to the PostgreSQL store (libpq). Every statement is sent with its parameters apart
// from its text. Several server processes share one database.
class PostgresConnection : public SqlConnection {
public:
    explicit PostgresConnection(const std::string& conninfo);
    ~PostgresConnection() override;
    PostgresConnection(const PostgresConnection&) = delete;
    PostgresConnection& operator=(const PostgresConnection&) = delete;

    SqlResult Execute(const std::string& sql, const std::vector<SqlValue>& params = {}) override;
    void BeginWrite() override;
    void Commit() override { Execute("COMMIT"); }
    bool Healthy() override;
    std::string IdentityColumn() const override { return "BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY"; }
    void CreateSchema(const std::vector<std::string>& statements) override;

private:
    pg_conn* conn = nullptr;
};
