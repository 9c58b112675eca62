#pragma once
// The small error log kept on the device: the newest errors with where they happened and on what
// build and device. It is stored as one compact JSON object in "Log.txt" of the data folder, and the
// same text is sent to the studio server with the next game-data upload.

#include "engine/platform/JsonRecord.h"

#include <optional>
#include <string>
#include <vector>

namespace tessara {

// One error, in the field order of its stored form.
struct ErrorLogEntry {
    std::string condition;
    std::string stackTrace;
    // Local time as "dd/MM/yyyy HH:mm:ss".
    std::string dateTime;
    std::string appVersion;
    std::string operatingSystem;
    std::string deviceModel;

    void Write(engine::JsonWriter& w) const;
    void Read(const engine::JsonReader& r);
    bool operator==(const ErrorLogEntry&) const = default;
};

// The log: oldest entry first, and whether the studio server has it already.
struct ErrorLogInfo {
    static constexpr int errorLogsToKeep = 10;

    std::vector<ErrorLogEntry> _logs;
    bool _logSent = false;

    // There are entries the server has not received.
    bool HasLogToSend() const { return !_logs.empty() && !_logSent; }
    // Appends an entry, drops the oldest beyond errorLogsToKeep and marks the log unsent.
    void Add(ErrorLogEntry entry);

    // The compact JSON text: {"_logs":[...],"_logSent":false}.
    std::string ToText() const;
    // Reads a stored text; nullopt (with the reason in `error`) for a damaged one.
    static std::optional<ErrorLogInfo> FromText(const std::string& text, std::string* error = nullptr);

    void Write(engine::JsonWriter& w) const;
    void Read(const engine::JsonReader& r);
};

} // namespace tessara
