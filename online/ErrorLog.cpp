/*
 * Keeps the error log within its size limit and converts it to and from JSON. Add and FromText
 * both trim from the front, so the newest entries survive, and Write and Read have to use the same
 * field names.
 */
#include "online/ErrorLog.h"

namespace tessara {

void ErrorLogEntry::Write(engine::JsonWriter& w) const {
    w.Put("condition", condition)
        .Put("stackTrace", stackTrace)
        .Put("dateTime", dateTime)
        .Put("appVersion", appVersion)
        .Put("operatingSystem", operatingSystem)
        .Put("deviceModel", deviceModel);
}

void ErrorLogEntry::Read(const engine::JsonReader& r) {
    r.Get("condition", condition);
    r.Get("stackTrace", stackTrace);
    r.Get("dateTime", dateTime);
    r.Get("appVersion", appVersion);
    r.Get("operatingSystem", operatingSystem);
    r.Get("deviceModel", deviceModel);
}

void ErrorLogInfo::Add(ErrorLogEntry entry) {
    _logs.push_back(std::move(entry));
    // The size test must come first, since with fewer than ten entries end() - 10 would point
    // before the start. With 11 entries the range covers just the oldest one.
    if (_logs.size() > static_cast<std::size_t>(errorLogsToKeep))
        _logs.erase(_logs.begin(), _logs.end() - errorLogsToKeep);
    // The flag covers the whole log, so a new entry makes older, already sent ones go out again
    // with it.
    _logSent = false;
}

void ErrorLogInfo::Write(engine::JsonWriter& w) const {
    w.Put("_logs", _logs).Put("_logSent", _logSent);
}

void ErrorLogInfo::Read(const engine::JsonReader& r) {
    r.Get("_logs", _logs);
    r.Get("_logSent", _logSent);
}

std::string ErrorLogInfo::ToText() const {
    return engine::ToJsonText(*this);
}

std::optional<ErrorLogInfo> ErrorLogInfo::FromText(const std::string& text, std::string* error) {
    ErrorLogInfo info;
    if (!engine::FromJsonText(text, info, error)) return std::nullopt;
    // A log longer than the limit (written by hand, or by another build) keeps its newest entries.
    if (info._logs.size() > static_cast<std::size_t>(errorLogsToKeep))
        info._logs.erase(info._logs.begin(), info._logs.end() - errorLogsToKeep);
    return info;
}

} // namespace tessara
