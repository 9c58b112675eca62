#pragma once
// The settings store on one SQLite file. Every write is its own committed transaction in WAL mode
// with synchronous=NORMAL, so a killed process keeps every key whose write returned. Values are also
// kept in memory, so reads never touch the file. Only this store's source includes sqlite3.h.

#include "engine/platform/SettingsStore.h"

#include <map>
#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteSettingsStore : public SettingsStore {
public:
    // Why opening a file failed: the file itself is bad (moved aside by the caller) or it is only
    // busy (another process holds it; nothing is wrong with the file).
    enum class OpenFailure { None, BadFile, Busy, NoFolder };

    // Opens or creates the store; nullptr on failure, with the reason in `failure` and `error`.
    static std::unique_ptr<SqliteSettingsStore> Open(const std::string& path, OpenFailure& failure,
                                                     std::string& error);
    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    // Moves the WAL's committed pages into the main file (they are durable either way).
    void Flush() override;
    const std::string& path() const { return path_; }

protected:
    std::optional<SettingValue> Read(const std::string& key) const override;
    void Write(const std::string& key, SettingValue value) override;
    void Erase(const std::string& key) override;
    void EraseAll() override;

private:
    SqliteSettingsStore(std::string path, sqlite3* db);
    // Sets up the schema and statements and loads every row; false with `error` on failure.
    bool Prepare(std::string& error, int& code);
    // Runs a prepared statement to completion and resets it; logs and answers false on failure.
    bool Run(sqlite3_stmt* statement, const char* what);

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* eraseAll_ = nullptr;
    std::map<std::string, SettingValue> values_;
};

} // namespace engine
