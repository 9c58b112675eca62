#include "engine/platform/SqliteSettingsStore.h"

#include "engine/platform/Log.h"

#include <sqlite3.h>

#include <limits>

#include <filesystem>

namespace engine {

namespace fs = std::filesystem;

namespace {

// The kind column says which type a value holds, so that a key written as an integer never reads
// back as a float even where SQLite would convert between them.
enum Kind : int { kInt = 0, kFloat = 1, kText = 2 };

constexpr const char* kSchema = "CREATE TABLE IF NOT EXISTS settings ("
                                "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)";

bool IsBusy(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Moves a bad settings file and its WAL aside so that a fresh file can take its place. The shared
// memory index belongs to the old file only and is removed.
bool MoveAside(const std::string& path, std::string& movedTo) {
    std::error_code ec;
    movedTo = path + ".corrupt";
    fs::rename(path, movedTo, ec);
    if (ec && fs::exists(path)) return false;
    std::error_code ignored;
    if (fs::exists(path + "-wal", ignored)) fs::rename(path + "-wal", movedTo + "-wal", ignored);
    fs::remove(path + "-shm", ignored);
    return true;
}

} // namespace

SqliteSettingsStore::SqliteSettingsStore(std::string path, sqlite3* db) : path_(std::move(path)), db_(db) {}

SqliteSettingsStore::~SqliteSettingsStore() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(erase_);
    sqlite3_finalize(eraseAll_);
    sqlite3_close(db_);
}

std::unique_ptr<SqliteSettingsStore> SqliteSettingsStore::Open(const std::string& path, OpenFailure& failure,
                                                               std::string& error) {
    failure = OpenFailure::None;
    std::error_code ec;
    const fs::path folder = fs::path(path).parent_path();
    if (!folder.empty()) fs::create_directories(folder, ec);
    if (ec) {
        failure = OpenFailure::NoFolder;
        error = "cannot create the folder " + folder.string() + ": " + ec.message();
        return nullptr;
    }
    sqlite3* db = nullptr;
    int code = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // The store owns the handle from here on, even when opening failed.
    std::unique_ptr<SqliteSettingsStore> store(new SqliteSettingsStore(path, db));
    if (code == SQLITE_OK && store->Prepare(error, code)) return store;
    if (code != SQLITE_OK && error.empty()) error = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    failure = IsBusy(code) ? OpenFailure::Busy : OpenFailure::BadFile;
    return nullptr;
}

bool SqliteSettingsStore::Prepare(std::string& error, int& code) {
    auto fail = [&](int rc) {
        code = rc;
        error = sqlite3_errmsg(db_);
        return false;
    };
    sqlite3_busy_timeout(db_, 2000);
    // The pragmas touch the file header, so a file that is not a database fails here already;
    // quick_check then finds damaged pages.
    for (const char* setup : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL", kSchema})
        if (int rc = sqlite3_exec(db_, setup, nullptr, nullptr, nullptr); rc != SQLITE_OK) return fail(rc);

    sqlite3_stmt* check = nullptr;
    if (int rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr); rc != SQLITE_OK)
        return fail(rc);
    int rc = sqlite3_step(check);
    const unsigned char* verdict = rc == SQLITE_ROW ? sqlite3_column_text(check, 0) : nullptr;
    const bool healthy = verdict && std::string(reinterpret_cast<const char*>(verdict)) == "ok";
    std::string detail = verdict ? reinterpret_cast<const char*>(verdict) : "";
    sqlite3_finalize(check);
    if (!healthy) {
        code = rc == SQLITE_ROW ? SQLITE_CORRUPT : rc;
        error = detail.empty() ? sqlite3_errmsg(db_) : "integrity check failed: " + detail;
        return false;
    }

    sqlite3_stmt* select = nullptr;
    if (rc = sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM settings", -1, &select, nullptr);
        rc != SQLITE_OK)
        return fail(rc);
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        std::string key(keyText ? keyText : "", static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
        switch (sqlite3_column_int(select, 1)) {
        case kInt: {
            // A value beyond 32 bits (the game never writes one) is kept as its decimal text rather
            // than cut to its low bits: readers then see a value they cannot use, not a wrong number.
            const sqlite3_int64 wide = sqlite3_column_int64(select, 2);
            if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max())
                values_[key] = SettingValue(std::to_string(wide));
            else
                values_[key] = SettingValue(static_cast<int>(wide));
            break;
        }
        case kFloat:
            values_[key] = SettingValue(static_cast<float>(sqlite3_column_double(select, 2)));
            break;
        case kText: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
            values_[key] = SettingValue(
                std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(select, 2))));
            break;
        }
        default:
            Log::Warning("Settings key \"" + key + "\" has an unknown value kind and is ignored");
            break;
        }
    }
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) return fail(rc);

    const char* statements[] = {
        "INSERT INTO settings (key, kind, value) VALUES (?1, ?2, ?3) "
        "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
        "DELETE FROM settings WHERE key = ?1",
        "DELETE FROM settings",
    };
    sqlite3_stmt** targets[] = {&upsert_, &erase_, &eraseAll_};
    for (int i = 0; i < 3; ++i)
        if (rc = sqlite3_prepare_v2(db_, statements[i], -1, targets[i], nullptr); rc != SQLITE_OK)
            return fail(rc);
    return true;
}

bool SqliteSettingsStore::Run(sqlite3_stmt* statement, const char* what) {
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (rc == SQLITE_DONE) return true;
    Log::Error(std::string("Settings store could not ") + what + " in " + path_ + ": " + sqlite3_errmsg(db_) +
               " (the value is kept for this run only)");
    return false;
}

std::optional<SettingValue> SqliteSettingsStore::Read(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void SqliteSettingsStore::Write(const std::string& key, SettingValue value) {
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_int(upsert_, 2, kInt);
        sqlite3_bind_int(upsert_, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        sqlite3_bind_int(upsert_, 2, kFloat);
        sqlite3_bind_double(upsert_, 3, static_cast<double>(*f));
    } else {
        const std::string& text = std::get<std::string>(value);
        sqlite3_bind_int(upsert_, 2, kText);
        sqlite3_bind_text(upsert_, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    Run(upsert_, "save a key");
    values_[key] = std::move(value);
}

void SqliteSettingsStore::Erase(const std::string& key) {
    sqlite3_bind_text(erase_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    Run(erase_, "delete a key");
    values_.erase(key);
}

void SqliteSettingsStore::EraseAll() {
    Run(eraseAll_, "delete all keys");
    values_.clear();
}

void SqliteSettingsStore::Flush() {
    sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

std::unique_ptr<SettingsStore> OpenSqliteSettingsStore(const std::string& path) {
    using Failure = SqliteSettingsStore::OpenFailure;
    Failure failure = Failure::None;
    std::string error;
    if (auto store = SqliteSettingsStore::Open(path, failure, error)) return store;
    if (failure == Failure::BadFile) {
        std::string movedTo;
        if (MoveAside(path, movedTo)) {
            Log::Error("The settings file " + path + " is corrupt or unreadable (" + error +
                       "); it was moved to " + movedTo + " and a fresh settings file is used");
            if (auto fresh = SqliteSettingsStore::Open(path, failure, error)) return fresh;
        }
    }
    Log::Error("Cannot open the settings file " + path + " (" + error +
               "); settings are kept in memory for this run only");
    return std::make_unique<MemorySettingsStore>();
}

} // namespace engine
