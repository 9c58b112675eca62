/*
 * Runs SQL on one libpq connection, opened by the constructor and closed by the destructor.
 * Execute carries the statements and the BEGIN and COMMIT around them, turning failures into
 * StoreError and results into rows of optional text. CreateSchema puts a whole list of statements
 * into one locked transaction.
 */
#include "PostgresConnection.h"

#include <libpq-fe.h>

#include <cstdlib>

namespace {

// Taken by every process that creates the tables, so two servers starting together never race on
// "CREATE TABLE IF NOT EXISTS".
constexpr const char* kSchemaLock = "SELECT pg_advisory_xact_lock(7318451902)";

// libpq ends its messages with a newline, which is trimmed so the text fits into a longer message.
// A null connection means libpq could not allocate one.
std::string ErrorText(PGconn* conn) {
    std::string text = conn ? PQerrorMessage(conn) : "out of memory";
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

} // namespace

PostgresConnection::PostgresConnection(const std::string& conninfo) {
    conn = PQconnectdb(conninfo.c_str());
    if (!conn || PQstatus(conn) != CONNECTION_OK) {
        // The text is copied first because PQfinish frees it. The destructor does not run when a
        // constructor throws, so the connection is closed here.
        std::string message = ErrorText(conn);
        PQfinish(conn);
        conn = nullptr;
        throw StoreError("cannot connect to PostgreSQL: " + message);
    }
    // Notices ("relation already exists, skipping") are not worth a line on the console.
    PQsetNoticeProcessor(
        conn, [](void*, const char*) {}, nullptr);
}

PostgresConnection::~PostgresConnection() {
    PQfinish(conn);
}

bool PostgresConnection::Healthy() {
    // Reports the state libpq last saw, without asking the server.
    return conn && PQstatus(conn) == CONNECTION_OK;
}

SqlResult PostgresConnection::Execute(const std::string& sql, const std::vector<SqlValue>& params) {
    // Holds borrowed pointers into params, valid during this call; a null pointer sends SQL NULL.
    std::vector<const char*> values;
    values.reserve(params.size());
    for (const auto& p : params)
        values.push_back(p ? p->c_str() : nullptr);
    PGresult* res = PQexecParams(conn, sql.c_str(), static_cast<int>(values.size()), nullptr, values.data(),
                                 nullptr, nullptr, 0);
    // Frees the result on every way out, including the throw below.
    struct Clear {
        PGresult* r;
        ~Clear() { PQclear(r); }
    } clear{res};
    ExecStatusType status = res ? PQresultStatus(res) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        throw StoreError("a PostgreSQL statement failed: " + ErrorText(conn));

    SqlResult result;
    int rows = PQntuples(res);
    int columns = PQnfields(res);
    for (int r = 0; r < rows; ++r) {
        SqlRow row;
        for (int c = 0; c < columns; ++c) {
            // PQgetvalue returns an empty string for NULL too, so NULL needs its own test.
            if (PQgetisnull(res, r, c))
                row.emplace_back();
            else
                row.emplace_back(
                    std::string(PQgetvalue(res, r, c), static_cast<size_t>(PQgetlength(res, r, c))));
        }
        result.rows.push_back(std::move(row));
    }
    // Gives "1" after a one-row UPDATE and an empty string after BEGIN, which counts as 0.
    const char* tuples = PQcmdTuples(res);
    result.affected = tuples && *tuples ? std::atoll(tuples) : 0;
    return result;
}

void PostgresConnection::BeginWrite() {
    Execute("BEGIN");
}

void PostgresConnection::CreateSchema(const std::vector<std::string>& statements) {
    BeginWrite();
    try {
        // The lock ends with the transaction, so there is no unlock. A second process waits here
        // and then finds the tables in place.
        Execute(kSchemaLock);
        for (const auto& statement : statements)
            Execute(statement);
        Commit();
    } catch (...) {
        // Bypasses Execute, which could throw and replace the original error.
        PQclear(PQexec(conn, "ROLLBACK"));
        throw;
    }
}
