/*
 * Each log call ends in Write, which builds one LogEntry, echoes it to stderr if its level is high
 * enough and then passes it to the listeners. Listeners, the next id and the echo level live in
 * one state shared by the whole process. LogCapture is itself a listener, registered from its
 * construction to its destruction.
 */
#include "engine/platform/Log.h"

#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <utility>

namespace engine {

namespace {
struct LogState {
    std::vector<std::pair<int, Log::Listener>> listeners;
    int nextId = 1;
    LogLevel echo = LogLevel::Warning;
};
// Built on first use, so logging from another file's static initialiser finds it ready.
LogState& State() {
    static LogState state;
    return state;
}
const char* LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    case LogLevel::Exception:
        return "exception";
    }
    return "?";
}
} // namespace

void Log::Info(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Log::Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Log::Error(std::string_view message) {
    Write(LogLevel::Error, message);
}
void Log::Exception(std::string_view message, std::string_view stackTrace) {
    Write(LogLevel::Exception, message, stackTrace);
}

void Log::Write(LogLevel level, std::string_view message, std::string_view stackTrace) {
    LogEntry entry{level, std::string(message), std::string(stackTrace)};
    auto& state = State();
    // The threshold limits stderr only: at the default Warning an Info entry is not printed, yet
    // the listeners below still receive it.
    if (level >= state.echo) {
        std::fprintf(stderr, "[%s] %s\n", LevelName(level), entry.message.c_str());
        if (!entry.stackTrace.empty()) std::fprintf(stderr, "  %s\n", entry.stackTrace.c_str());
    }
    // Copy so that a listener may add or remove listeners while being called.
    auto listeners = state.listeners;
    // A listener removed during this pass is still called for this entry, and one added during it
    // first hears the next entry.
    for (auto& [id, listener] : listeners)
        listener(entry);
}

int Log::AddListener(Listener listener) {
    auto& state = State();
    // Ids start at 1 and are not reused after a removal, so a stale id cannot remove someone
    // else's listener.
    int id = state.nextId++;
    state.listeners.emplace_back(id, std::move(listener));
    return id;
}

void Log::RemoveListener(int id) {
    auto& ls = State().listeners;
    std::erase_if(ls, [id](const auto& p) { return p.first == id; });
}

void Log::SetEchoLevel(LogLevel level) {
    State().echo = level;
}
LogLevel Log::EchoLevel() {
    return State().echo;
}

LogCapture::LogCapture() {
    // The lambda holds this object's address, so the destructor must unregister it.
    id_ = Log::AddListener([this](const LogEntry& e) { entries_.push_back(e); });
}
LogCapture::~LogCapture() {
    Log::RemoveListener(id_);
}

bool LogCapture::Contains(std::string_view text) const {
    for (auto& e : entries_)
        if (e.message.find(text) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    for (auto& e : entries_)
        if (e.level == level && e.message.find(text) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (auto& e : entries_)
        if (e.level == level) ++n;
    return n;
}

std::string DemangledName(const char* mangled) {
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter. "i" becomes
    // "int"; a name it rejects is returned unchanged.
    std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                               std::free);
    return status == 0 && out ? std::string(out.get()) : std::string(mangled);
}

} // namespace engine
