#pragma once
// The settings store on one SQLite file. Every write is its own committed transaction in WAL mode
// with synchronous=NORMAL, so a killed process keeps every key whose write returned. Values are also
// kept in memory, so reads never touch the file. Only this store's sources include sqlite3.h.
//
// A file that cannot be written (full disk, I/O error, read-only or locked file) is not damaged: the
// store keeps it untouched, runs on the values it read, remembers what it could not write and tries
// again later; SaveProblem() says why nothing is saved meanwhile.

#include "engine/platform/SettingsStore.h"

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteSettingsStore : public SettingsStore {
public:
    // Why opening a file failed: the file itself is damaged (salvaged by the caller), or it cannot be
    // used right now (nothing is wrong with its contents).
    enum class OpenFailure { None, BadFile, Unusable };

    // Opens or creates the store; nullptr on failure, with the reason in `failure` and `error`.
    // `vfs` names the SQLite file layer to use (tests inject faults through one); null is the default.
    static std::unique_ptr<SqliteSettingsStore> Open(const std::string& path, OpenFailure& failure,
                                                     std::string& error, const char* vfs = nullptr);
    // A store whose file cannot be written now. It holds `values` (what could be read, possibly
    // nothing). When `valuesComplete`, every later write is replayed into the file once it can be
    // written again; otherwise the file is never written this run, so that the unread keys survive.
    static std::unique_ptr<SqliteSettingsStore> Detached(const std::string& path, const char* vfs,
                                                         std::map<std::string, SettingValue> values,
                                                         bool valuesComplete, const std::string& problem);
    // Every key of the file that still reads, for salvaging a damaged file; `error` says what stopped
    // the reading when something did. Keys listed by the key index but missing from the rows go to
    // `lost`.
    static std::map<std::string, SettingValue> ReadRows(const std::string& path, const char* vfs,
                                                        std::string& error, std::vector<std::string>& lost);
    // Writes `values` into a new file at `path` (which must not exist); false with `error`.
    static bool WriteFresh(const std::string& path, const std::map<std::string, SettingValue>& values,
                           std::string& error);

    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    // Moves the WAL's committed pages into the main file (they are durable either way). While the
    // file cannot be written it tries again to write what is waiting.
    void Flush() override;
    const std::string& SaveProblem() const override { return problem_; }
    void SetStrings(const std::vector<std::pair<std::string, std::string>>& values) override;
    std::unique_ptr<SettingsStore> OpenWriterConnection() const override;
    void Adopt(const std::string& key, SettingValue value) override;
    std::optional<std::size_t> TextSize(const std::string& key) const override;
    const std::string& path() const { return path_; }

    // Seconds between two attempts to write again after a failure.
    static constexpr double RetrySeconds = 5;
    // Texts longer than this stay in the file when it is opened and are read when asked for, so a
    // huge stored value costs no memory until a reader decides it wants it.
    static constexpr std::size_t InMemoryTextBytes = 1 << 20;

protected:
    std::optional<SettingValue> Read(const std::string& key) const override;
    void Write(const std::string& key, SettingValue value) override;
    void Erase(const std::string& key) override;
    void EraseAll() override;
    bool Holds(const std::string& key) const override;

private:
    SqliteSettingsStore(std::string path, const char* vfs);
    // Opens the connection and prepares the statements; false with `error` and `code` on failure.
    bool Connect(std::string& error, int& code);
    void Disconnect();
    // Checks the file and loads every row into memory; false with `error` and `code` on failure.
    bool Load(std::string& error, int& code);
    // Reads one value straight from the file (the long texts left there by Load).
    std::optional<SettingValue> ReadFromFile(const std::string& key) const;
    // Writes what is waiting, reconnecting first after a failure (at most every RetrySeconds unless
    // `now`); records the outcome in problem_.
    void Persist(bool now);
    // Writes every waiting change; false with `error` on failure.
    bool WritePending(std::string& error, int& code);
    bool Step(sqlite3_stmt* statement, std::string& error, int& code);
    void SetProblem(const std::string& problem);

    std::string path_;
    const char* vfs_ = nullptr;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* eraseAll_ = nullptr;
    std::map<std::string, SettingValue> values_;
    // The long texts left in the file at open, with their sizes in bytes.
    std::map<std::string, std::size_t> inFile_;
    // Changes not yet in the file: a value to write, or nullopt to delete the key. eraseAllPending_
    // comes before them.
    std::map<std::string, std::optional<SettingValue>> pending_;
    bool eraseAllPending_ = false;
    // False when the file's keys could not all be read: the file is then never written this run.
    bool mayWrite_ = true;
    // A writer thread's connection: problems are only reported through SaveProblem.
    bool silent_ = false;
    // Empty while saving works; else why progress cannot be saved.
    std::string problem_;
    bool reconnect_ = false;
    std::chrono::steady_clock::time_point lastAttempt_{};
};

} // namespace engine
