#pragma once
// The typed key-value settings store: integers, floats and texts under text keys. A key holds one
// type at a time; reading it as another type answers the caller's default, exactly as a missing key.
//
// Two stores exist: MemorySettingsStore (tests; lives as long as the object) and the SQLite store
// (one file in the data folder, every write committed at once), made by OpenSqliteSettingsStore.

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// One stored value. The alternative held is the value's type.
using SettingValue = std::variant<int, float, std::string>;

class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    bool HasKey(const std::string& key) const { return Holds(key); }
    // The size in bytes of a key's text, without reading the text where the store can tell it
    // otherwise; nullopt when the key is absent or holds a number.
    virtual std::optional<std::size_t> TextSize(const std::string& key) const;
    int GetInt(const std::string& key, int def = 0) const;
    float GetFloat(const std::string& key, float def = 0) const;
    std::string GetString(const std::string& key, const std::string& def = "") const;

    void SetInt(const std::string& key, int value) { Write(key, SettingValue(value)); }
    void SetFloat(const std::string& key, float value) { Write(key, SettingValue(value)); }
    void SetString(const std::string& key, const std::string& value) { Write(key, SettingValue(value)); }

    void DeleteKey(const std::string& key) { Erase(key); }
    void DeleteAll() { EraseAll(); }
    // Makes sure everything written so far is on disk (a no-op where writes are already durable).
    virtual void Flush() {}
    // Empty while every write reaches the disk; otherwise why progress cannot be saved right now
    // (values still live in memory for this run).
    virtual const std::string& SaveProblem() const;

    // Writes several texts as one change: after a crash either all of them or none are stored.
    virtual void SetStrings(const std::vector<std::pair<std::string, std::string>>& values);
    // A second store on the same file for a writer thread, which may use it while this one is used
    // on the main thread; it never logs (its SaveProblem says what failed). Null where there is no
    // file (the memory store) or the file cannot be written now.
    virtual std::unique_ptr<SettingsStore> OpenWriterConnection() const { return nullptr; }
    // Takes on a value that another connection has already written to the file, without writing it.
    virtual void Adopt(const std::string& key, SettingValue value) { Write(key, std::move(value)); }

protected:
    // The stored value of a key, of whatever type it holds; nullopt when the key is absent.
    virtual std::optional<SettingValue> Read(const std::string& key) const = 0;
    // Whether the key is present (a store that keeps large texts in its file answers without them).
    virtual bool Holds(const std::string& key) const { return Read(key).has_value(); }
    // Stores the value, replacing the key's previous value and type.
    virtual void Write(const std::string& key, SettingValue value) = 0;
    virtual void Erase(const std::string& key) = 0;
    virtual void EraseAll() = 0;
};

// Keeps the values in memory only: for tests and as the fallback when no file can be used.
class MemorySettingsStore : public SettingsStore {
public:
    MemorySettingsStore() = default;

protected:
    std::optional<SettingValue> Read(const std::string& key) const override;
    void Write(const std::string& key, SettingValue value) override;
    void Erase(const std::string& key) override;
    void EraseAll() override;

private:
    std::map<std::string, SettingValue> values_;
};

// Opens (or creates) the SQLite settings file at `path`, creating its folder when needed. A damaged
// file is copied aside under a time-stamped name (`path` + ".corrupt-<time>", the last few kept) and
// every key that still reads is carried into a fresh file; both are logged. A file that cannot be
// used now (full disk, I/O error, no access, locked) is kept as it is: the store runs on the values it
// could read and tries again to save (see SqliteSettingsStore). Never throws. `vfs` names the SQLite
// file layer (null: the default).
std::unique_ptr<SettingsStore> OpenSqliteSettingsStore(const std::string& path, const char* vfs = nullptr);

} // namespace engine
