/*
 * Formats a time as UTC text, once in the HTTP header style and once as an ISO 8601 timestamp.
 * Both go through Utc, so the server's time zone has no effect.
 */
#include "ServerTime.h"

#include <cstdio>

namespace {

std::tm Utc(std::time_t t) {
    // gmtime_r fills the caller's own struct, unlike gmtime with its shared buffer, so threads do
    // not disturb each other.
    std::tm utc{};
    gmtime_r(&t, &utc);
    return utc;
}

} // namespace

std::string HttpDate(std::time_t t) {
    // strftime's %a and %b follow the locale; HTTP wants the English names whatever it is.
    static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm utc = Utc(t);
    char buffer[40];
    // tm_wday and tm_mon count from 0 and index the tables directly; time 0 gives "Thu, 01 Jan
    // 1970 00:00:00 GMT".
    std::snprintf(buffer, sizeof buffer, "%s, %02d %s %04d %02d:%02d:%02d GMT", days[utc.tm_wday],
                  utc.tm_mday, months[utc.tm_mon], utc.tm_year + 1900, utc.tm_hour, utc.tm_min, utc.tm_sec);
    return buffer;
}

std::string IsoTimestamp(std::time_t t) {
    std::tm utc = Utc(t);
    char buffer[40];
    // tm_mon needs the 1 added here. Time 0 gives "1970-01-01T00:00:00Z".
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
    return buffer;
}
