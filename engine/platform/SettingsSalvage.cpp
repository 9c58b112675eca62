// Opening the settings file: a damaged file is copied aside and what still reads of it is carried
// into a fresh file; a file that cannot be used now is left alone.

#include "engine/platform/SettingsSalvage.h"

#include "engine/platform/Log.h"
#include "engine/platform/SqliteSettingsStore.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>

namespace engine {

namespace fs = std::filesystem;

namespace {

using Failure = SqliteSettingsStore::OpenFailure;

// Every SQLite database starts with these 16 bytes.
constexpr char kHeader[] = "SQLite format 3";

// The reason a non-empty file cannot be a settings database, or the empty text.
std::string NotADatabase(const std::string& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return "";
    const auto size = fs::file_size(path, ec);
    if (ec || size == 0) return "";
    std::ifstream in(path, std::ios::binary);
    if (!in) return ""; // unreadable is not damaged; opening it will say why
    char header[sizeof kHeader] = {};
    in.read(header, sizeof header);
    if (in.gcount() == sizeof header && std::memcmp(header, kHeader, sizeof header) == 0) return "";
    return "the file is not a settings database (" + std::to_string(size) + " bytes)";
}

bool IsMissingOrEmpty(const std::string& path) {
    std::error_code ec;
    return !fs::exists(path, ec) || (fs::is_regular_file(path, ec) && fs::file_size(path, ec) == 0);
}

std::string TimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

// A kept copy's place in time: its stamp, then its number within the second (1 for the unnumbered).
std::pair<std::string, long> AgeOf(const std::string& name, std::size_t prefixLength) {
    const std::string rest = name.substr(prefixLength);
    const std::size_t dash = rest.find('-', rest.find('-') + 1);
    if (dash == std::string::npos) return {rest, 1};
    return {rest.substr(0, dash), std::strtol(rest.c_str() + dash + 1, nullptr, 10)};
}

// The kept copies of `path`, oldest first.
std::vector<std::string> KeptCopiesOf(const std::string& path) {
    const fs::path file(path);
    const std::string prefix = file.filename().string() + ".corrupt-";
    std::vector<std::string> copies;
    std::error_code ec;
    for (const auto& entry :
         fs::directory_iterator(file.parent_path().empty() ? "." : file.parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0 && !name.ends_with("-wal")) copies.push_back(name);
    }
    std::sort(copies.begin(), copies.end(), [&](const std::string& a, const std::string& b) {
        return AgeOf(a, prefix.size()) < AgeOf(b, prefix.size());
    });
    for (std::string& name : copies)
        name = (file.parent_path() / name).string();
    return copies;
}

// Removes the oldest kept copies beyond SettingsSalvage::KeptCopies.
void PruneKeptCopies(const std::string& path) {
    std::vector<std::string> copies = KeptCopiesOf(path);
    std::error_code ec;
    for (std::size_t i = 0; i + SettingsSalvage::KeptCopies < copies.size(); ++i) {
        fs::remove(copies[i], ec);
        fs::remove(copies[i] + "-wal", ec);
    }
}

std::string Join(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "\"" : ", \"") + name + "\"";
    return text;
}

} // namespace

std::string SettingsSalvage::KeepCopy(const std::string& path, std::string& error) {
    const std::string stamp = TimeStamp();
    const std::string base = path + ".corrupt-" + stamp;
    // Copies of one second are numbered after the newest of them, so that the order stays by time.
    long number = 0;
    const std::size_t prefixLength = fs::path(path).filename().string().size() + 9;
    for (const std::string& copy : KeptCopiesOf(path))
        if (auto [copyStamp, n] = AgeOf(fs::path(copy).filename().string(), prefixLength); copyStamp == stamp)
            number = std::max(number, n);
    std::string kept = number == 0 ? base : base + "-" + std::to_string(number + 1);
    std::error_code ec;
    fs::copy_file(path, kept, ec);
    if (!ec && fs::exists(path + "-wal")) fs::copy_file(path + "-wal", kept + "-wal", ec);
    if (ec) {
        error = ec.message();
        fs::remove(kept, ec);
        fs::remove(kept + "-wal", ec);
        return "";
    }
    PruneKeptCopies(path);
    return kept;
}

std::unique_ptr<SettingsStore> SettingsSalvage::Rescue(const std::string& path, const char* vfs,
                                                       const std::string& damage) {
    std::string error;
    const std::string kept = KeepCopy(path, error);
    std::string copyError = error;
    error.clear();
    std::vector<std::string> lost;
    std::map<std::string, SettingValue> rows = SqliteSettingsStore::ReadRows(path, vfs, error, lost);
    if (kept.empty()) {
        Log::Error("The settings file " + path + " is damaged (" + damage +
                   ") but no copy of it can be kept (" + copyError + "); it is left as it is");
        return SqliteSettingsStore::Detached(path, vfs, std::move(rows), false,
                                             "no copy of the damaged file");
    }
    const std::string fresh = path + ".salvage";
    std::error_code ec;
    fs::remove(fresh, ec);
    fs::remove(fresh + "-journal", ec);
    std::string writeError;
    if (!SqliteSettingsStore::WriteFresh(fresh, rows, writeError)) {
        fs::remove(fresh, ec);
        Log::Error("The settings file " + path + " is damaged (" + damage + "); a copy was kept as " + kept +
                   " but no fresh file can be written (" + writeError + ")");
        return SqliteSettingsStore::Detached(path, vfs, std::move(rows), false, writeError);
    }
    // The damaged file's WAL and index belong to it alone; the fresh file takes its name.
    fs::remove(path + "-wal", ec);
    fs::remove(path + "-shm", ec);
    fs::rename(fresh, path, ec);
    std::string outcome =
        std::to_string(rows.size()) + " keys that still read were carried into a fresh file";
    if (!lost.empty())
        outcome += "; lost: " + Join(lost);
    else if (!error.empty())
        outcome += "; some rows could not be read (" + error + ")";
    Log::Error("The settings file " + path + " is corrupt or unreadable (" + damage +
               "); a copy was kept as " + kept + " and " + outcome);
    Failure failure = Failure::None;
    if (auto store = SqliteSettingsStore::Open(path, failure, error, vfs)) return store;
    return SqliteSettingsStore::Detached(path, vfs, std::move(rows), true, error);
}

std::unique_ptr<SettingsStore> OpenSqliteSettingsStore(const std::string& path, const char* vfs) {
    std::error_code ec;
    const fs::path folder = fs::path(path).parent_path();
    if (!folder.empty()) fs::create_directories(folder, ec);
    if (ec)
        return SqliteSettingsStore::Detached(
            path, vfs, {}, false, "cannot create the folder " + folder.string() + ": " + ec.message());
    if (std::string damage = NotADatabase(path); !damage.empty())
        return SettingsSalvage::Rescue(path, vfs, damage);

    const bool nothingStored = IsMissingOrEmpty(path);
    Failure failure = Failure::None;
    std::string error;
    if (auto store = SqliteSettingsStore::Open(path, failure, error, vfs)) return store;
    if (failure == Failure::BadFile) return SettingsSalvage::Rescue(path, vfs, error);

    // Nothing is wrong with the file's contents: keep it, and run on what can be read of it.
    std::string readError;
    std::vector<std::string> lost;
    std::map<std::string, SettingValue> values;
    if (!nothingStored) values = SqliteSettingsStore::ReadRows(path, vfs, readError, lost);
    const bool complete = nothingStored || readError.empty();
    if (!complete)
        Log::Error("The settings file " + path + " cannot be read either (" + readError +
                   "); this run starts without the stored values and leaves the file as it is");
    return SqliteSettingsStore::Detached(path, vfs, std::move(values), complete, error);
}

} // namespace engine
