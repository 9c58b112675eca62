/*
 * Turns raw input into lines and cell texts into typed values, and does the reverse for writing,
 * on behalf of the reader and writer templates. Each conversion throws on text it cannot read in
 * full; the reader catches that per row and logs it, so the columns after the bad cell keep their
 * defaults.
 */
#include "infra/Csv.h"

#include "engine/platform/Log.h"

#include <fmt/format.h>

#include <cctype>
#include <charconv>
#include <filesystem>
#include <sstream>

namespace tessara {

CsvSource CsvSource::FromText(std::string text) {
    CsvSource source;
    // The stream lives on the heap, so the raw pointer stays valid when the source is copied or
    // moved; copies share one read position.
    source.owned_ = std::make_shared<std::istringstream>(std::move(text));
    source.stream_ = source.owned_.get();
    return source;
}

std::optional<std::string> CsvSource::ReadLine() {
    // Peeking first tells the end of input from an empty line: "a\n" gives "a" and then nullopt,
    // with no extra empty line.
    if (!stream_ || stream_->peek() == std::char_traits<char>::eof()) return std::nullopt;
    std::string line;
    for (int c = stream_->get(); c != std::char_traits<char>::eof(); c = stream_->get()) {
        if (c == '\n') break;
        if (c == '\r') {
            // Swallows the second half of "\r\n", which would otherwise read as an additional
            // empty line.
            if (stream_->peek() == '\n') stream_->get();
            break;
        }
        line += static_cast<char>(c);
    }
    return line;
}

namespace csv {

bool ParseFlag(const std::string& text) {
    std::string lower;
    for (char c : text)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "true") return true;
    if (lower == "false") return false;
    throw std::invalid_argument("'" + text + "' is not a flag (true or false)");
}

float ParseFloat(const std::string& text) {
    float value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be consumed, so "1.5x" and "1.5 " both fail.
    if (ec != std::errc() || ptr != end) throw std::invalid_argument("'" + text + "' is not a number");
    return value;
}

int ParseInt(const std::string& text) {
    int value = 0;
    // from_chars accepts a minus but no plus sign, so a leading '+' is stepped over.
    const char* begin = text.data() + (text.starts_with('+') ? 1 : 0);
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || ptr != end) throw std::invalid_argument("'" + text + "' is not an integer");
    return value;
}

engine::DateTime ParseDateTime(const std::string& text) {
    std::optional<engine::DateTime> value = engine::DateTime::Parse(text);
    if (!value) throw std::invalid_argument("'" + text + "' is not a date-time");
    return *value;
}

std::string FormatFloat(float value) {
    // Gives the shortest text that parses back to the same float, such as "0.1" for 0.1f.
    return fmt::format("{}", value);
}

engine::DateTime DateTimeZero() {
    return engine::DateTime{};
}

std::string NormaliseName(const std::string& name) {
    std::string out;
    for (char c : name)
        if (c != ' ') out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string EscapeCell(const std::string& text, char separator, char qualifier) {
    if (text.find_first_of(std::string{'\r', '\n', qualifier, separator}) == std::string::npos) return text;
    std::string out(1, qualifier);
    for (char c : text) {
        // Doubles an inner qualifier, which ParseField folds back into one: a"b becomes "a""b".
        if (c == qualifier) out += qualifier;
        out += c;
    }
    out += qualifier;
    return out;
}

std::string FixCsvFileName(const std::string& fileName) {
    namespace fs = std::filesystem;
    fs::path path = fs::absolute(fileName);
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    // Appends rather than replaces, and compares case: "data.txt" becomes "data.txt.csv".
    if (path.extension() != ".csv") path += ".csv";
    return path.string();
}

void LogIgnoredColumn(const std::string& name) {
    engine::Log::Warning(fmt::format("csv: ignoring column: '{0}'", name));
}

void LogRowError(const std::string& what, const std::string& line) {
    engine::Log::Error(fmt::format("Error parsing csv: {0}. Data:{1}", what, line));
}

} // namespace csv
} // namespace tessara
