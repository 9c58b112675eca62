/*
 * Keeps file operations under one root folder. Each operation that takes a name sends it through
 * Resolve, which checks it with IsSafeName and joins it to the root before the disk is touched.
 * Disk failures come back as false, nullopt or a LockResult instead of exceptions. Lock is a
 * separate step: the file operations do not take the lock themselves, so a caller that needs sole
 * use of the folder calls it first.
 */
#include "engine/platform/DataFolder.h"

#include "engine/platform/Log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/file.h>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

// Writes the whole buffer to the descriptor, retrying short writes and interruptions.
bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            // An interrupted call wrote nothing, so the same bytes are offered again.
            if (errno == EINTR) continue;
            return false;
        }
        // write may accept only part of the buffer: if 4 of 10 bytes are taken, the next round
        // starts at the fifth with 6 to go.
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Syncs a folder so that a rename inside it is durable.
void SyncFolder(const fs::path& folder) {
    // Best effort: the renamed file is already in place when this runs, so a failure here is not
    // reported.
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

DataFolder::DataFolder(std::string root) : root_(std::move(root)) {
    // Trailing slashes go because names are joined with one of their own: "/data/" becomes
    // "/data". The size test keeps a root of "/" from becoming empty.
    while (root_.size() > 1 && root_.back() == '/')
        root_.pop_back();
    std::error_code ec;
    fs::create_directories(root_, ec);
    // Only a warning, since WriteText and CreateFolder create missing parents again when they run.
    if (ec) Log::Warning("Cannot create the data folder " + root_ + ": " + ec.message());
}

DataFolder::~DataFolder() {
    if (lockFd_ >= 0) ::close(lockFd_); // closing releases the lock
}

DataFolder::LockResult DataFolder::Lock(std::string& error) {
    // A repeated call must not open the file again: flock locks belong to the open file, so a
    // second descriptor would be refused by this object's own lock.
    if (lockFd_ >= 0) return LockResult::Held;
    const std::string path = root_ + "/" + LockFileName;
    // O_CLOEXEC keeps the descriptor out of programs started from this process; an inherited copy
    // would hold the lock after this object has closed its own.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot create " + path + ": " + std::strerror(errno);
        return LockResult::Unavailable;
    }
    int rc;
    // LOCK_NB makes a lock held elsewhere fail at once with EWOULDBLOCK instead of waiting for its
    // release.
    while ((rc = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (rc != 0) {
        // Saved before close, which may change errno.
        const int failure = errno;
        ::close(fd);
        error = path + ": " + std::strerror(failure);
        return failure == EWOULDBLOCK ? LockResult::TakenByAnother : LockResult::Unavailable;
    }
    lockFd_ = fd;
    return LockResult::Held;
}

bool DataFolder::IsSafeName(const std::string& name) {
    // A NUL would end the path early in the C calls, so the name opened would differ from the name
    // checked.
    if (name.empty() || name.find('\0') != std::string::npos) return false;
    fs::path path(name);
    if (path.is_absolute() || path.has_root_name() || path.has_root_directory()) return false;
    bool hasPart = false;
    for (const fs::path& part : path) {
        // Whole components are compared, so "a..b" passes, while "a/../b" is refused even though
        // it would stay inside.
        if (part == "..") return false;
        if (!part.empty() && part != ".") hasPart = true;
    }
    return hasPart; // "." alone or "./" names the folder itself, not something in it
}

std::optional<std::string> DataFolder::Resolve(const std::string& name, const char* operation) const {
    if (!IsSafeName(name)) {
        Log::Error(std::string("DataFolder refused ") + operation + " of \"" + name +
                   "\": names must be relative paths inside the data folder without \"..\"");
        return std::nullopt;
    }
    return root_ + "/" + name;
}

std::string DataFolder::PathOf(const std::string& name) const {
    return Resolve(name, "a path").value_or("");
}

bool DataFolder::Exists(const std::string& name) const {
    auto path = Resolve(name, "a lookup");
    std::error_code ec;
    // An error during the lookup counts as not existing.
    return path && fs::exists(*path, ec);
}

std::optional<std::uintmax_t> DataFolder::FileSize(const std::string& name) const {
    auto path = Resolve(name, "reading");
    if (!path) return std::nullopt;
    std::error_code ec;
    if (!fs::is_regular_file(*path, ec)) return std::nullopt;
    const std::uintmax_t size = fs::file_size(*path, ec);
    if (ec) return std::nullopt;
    return size;
}

std::optional<std::string> DataFolder::ReadText(const std::string& name) const {
    auto path = Resolve(name, "reading");
    if (!path) return std::nullopt;
    std::error_code ec;
    // A missing file or a folder is an ordinary answer and gives nullopt without a log line.
    if (!fs::is_regular_file(*path, ec)) return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    std::string text;
    if (in) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in.is_open() || in.bad()) {
        Log::Error("Cannot read " + *path);
        return std::nullopt;
    }
    // An empty file gives an empty string, which callers can tell apart from nullopt.
    return text;
}

bool DataFolder::WriteText(const std::string& name, const std::string& text) {
    auto target = Resolve(name, "writing");
    if (!target) return false;
    const fs::path targetPath(*target);
    const fs::path folder = targetPath.parent_path();
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        Log::Error("Cannot create the folder " + folder.string() + ": " + ec.message());
        return false;
    }
    // The temporary file sits next to the target so that the rename never crosses file systems.
    std::string temp = (folder / ("." + targetPath.filename().string() + ".XXXXXX")).string();
    // mkstemp replaces the X characters inside temp itself, so temp holds the real name for the
    // rename and unlink below. It creates the file readable and writable by its owner only, and
    // the target takes on those permissions.
    int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        Log::Error("Cannot write " + *target + ": " + std::strerror(errno));
        return false;
    }
    // The first step that fails names the error; its errno is kept before later calls change it.
    const char* failedStep = nullptr;
    int failedErrno = 0;
    auto check = [&](bool ok, const char* step) {
        if (!ok && !failedStep) {
            failedStep = step;
            failedErrno = errno;
        }
    };
    check(WriteAll(fd, text.data(), text.size()), "writing");
    // The contents must reach the disk before the rename; otherwise a crash could leave the
    // target's name on incomplete data.
    if (!failedStep) check(::fsync(fd) == 0, "syncing");
    // Runs even after a failed step so that the descriptor is released; check then keeps the
    // earlier error.
    check(::close(fd) == 0, "closing");
    // Skipped after any failure, which leaves the old target untouched.
    if (!failedStep) check(::rename(temp.c_str(), target->c_str()) == 0, "renaming");
    if (failedStep) {
        Log::Error("Cannot write " + *target + " (" + failedStep + " failed: " + std::strerror(failedErrno) +
                   ")");
        ::unlink(temp.c_str());
        return false;
    }
    SyncFolder(folder);
    return true;
}

bool DataFolder::Delete(const std::string& name) {
    auto path = Resolve(name, "deleting");
    if (!path) return false;
    std::error_code ec;
    const auto removed = fs::remove_all(*path, ec);
    if (ec) {
        Log::Error("Cannot delete " + *path + ": " + ec.message());
        return false;
    }
    // A path that was not there is no error: the count is 0 and the result is false, without a log
    // line.
    return removed > 0;
}

bool DataFolder::CreateFolder(const std::string& name) {
    auto path = Resolve(name, "creating a folder");
    if (!path) return false;
    std::error_code ec;
    fs::create_directories(*path, ec);
    // A folder that already exists counts as success. The second test catches a path that is
    // something other than a folder, and the log line gives a reason only when ec holds one.
    if (ec || !fs::is_directory(*path, ec)) {
        Log::Error("Cannot create the folder " + *path + (ec ? ": " + ec.message() : std::string()));
        return false;
    }
    return true;
}

} // namespace engine
