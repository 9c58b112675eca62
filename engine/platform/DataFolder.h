#pragma once
// The persistent data folder: whole-file read, atomic write, delete and existence tests, folders
// created on demand. Names are relative paths inside the folder ("Log.txt", "avatars/123.png"); an
// absolute name or one with a ".." component is refused with a log line, so nothing is ever read or
// written outside the folder.

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

class DataFolder {
public:
    // The root is created (with its parents) on the first write, or here when possible.
    explicit DataFolder(std::string root);
    ~DataFolder();
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    // The name of the lock file that marks a folder in use by a running game.
    static constexpr const char* LockFileName = "tessara.lock";
    enum class LockResult { Held, TakenByAnother, Unavailable };
    // Takes an exclusive lock (flock) on LockFileName for as long as this object lives, so that two
    // games never write one folder's store at once. TakenByAnother: another process holds it.
    // Unavailable: no lock file can be made (a read-only folder), with the reason in `error`.
    LockResult Lock(std::string& error);

    const std::string& root() const { return root_; }
    // The full path of a name inside the folder; the empty text for a refused name.
    std::string PathOf(const std::string& name) const;

    bool Exists(const std::string& name) const;
    // The size in bytes of a file; nullopt when it is missing, not a file or the name is refused.
    std::optional<std::uintmax_t> FileSize(const std::string& name) const;
    // The whole file; nullopt when it is missing, unreadable or the name is refused.
    std::optional<std::string> ReadText(const std::string& name) const;
    // Replaces the file atomically: a temporary file in the same folder is written, synced and renamed
    // over the target, so a crash leaves either the old or the new text. Missing folders are created.
    bool WriteText(const std::string& name, const std::string& text);
    // Removes a file or a folder with its contents; true when something was removed.
    bool Delete(const std::string& name);
    // Creates a folder (with its parents); true when it exists afterwards.
    bool CreateFolder(const std::string& name);

    // Whether a name is acceptable: relative, not empty, no ".." component, no NUL character.
    static bool IsSafeName(const std::string& name);

private:
    // The checked full path, or nullopt (logged) for a refused name.
    std::optional<std::string> Resolve(const std::string& name, const char* operation) const;

    std::string root_;
    int lockFd_ = -1;
};

} // namespace engine
