#pragma once

#include <ctime>
#include <string>

// The HTTP form of a moment, for the "Date" header: "Wed, 23 Dec 2026 19:30:00 GMT".
std::string HttpDate(std::time_t t);

// The moment in universal time for stored rows: "2026-12-23T19:30:00Z".
std::string IsoTimestamp(std::time_t t);
