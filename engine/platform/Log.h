#pragma once
// The engine's log: levels, listeners, and a capture for tests. Warnings and worse are echoed to stderr.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2, Exception = 3 };

struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string message;
    std::string stackTrace;
};

class Log {
public:
    using Listener = std::function<void(const LogEntry&)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    // An unexpected exception: its message and a stack-trace text describing where it was caught.
    static void Exception(std::string_view message, std::string_view stackTrace);
    static void Write(LogLevel level, std::string_view message, std::string_view stackTrace = {});

    // Listeners are called in registration order for every entry; the id removes the listener again.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);

    // Entries at or above this level are echoed to stderr (default: Warning).
    static void SetEchoLevel(LogLevel level);
    static LogLevel EchoLevel();
};

// Collects every log entry while it exists. Used by tests to assert on the fixed log texts.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return entries_; }
    // True when some entry's message contains `text` (at `level`, when given).
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    int Count(LogLevel level) const;
    void Clear() { entries_.clear(); }

private:
    std::vector<LogEntry> entries_;
    int id_ = 0;
};

// Readable name of a C++ type (demangled).
std::string DemangledName(const char* mangled);

} // namespace engine
