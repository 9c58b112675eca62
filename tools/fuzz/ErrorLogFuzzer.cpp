// libFuzzer target for the error log the game reads back from "Log.txt" at start-up. A text that reads
// must hold at most the newest 10 errors and write back to a text that reads to the same log; one that
// does not read is what the error reporter keeps aside before starting a fresh log.

#include "online/ErrorLog.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::optional<tessara::ErrorLogInfo> log = tessara::ErrorLogInfo::FromText(text);
    if (!log) return 0;
    if (log->_logs.size() > static_cast<std::size_t>(tessara::ErrorLogInfo::errorLogsToKeep)) std::abort();
    const std::string written = log->ToText();
    std::optional<tessara::ErrorLogInfo> back = tessara::ErrorLogInfo::FromText(written);
    if (!back || back->ToText() != written || back->_logs != log->_logs) std::abort();
    return 0;
}
