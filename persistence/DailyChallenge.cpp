/*
 * Names the current challenge by its UTC date, hashes a date text into a seed, and hands over a
 * pending request once.
 */
#include "persistence/DailyChallenge.h"

#include "engine/Engine.h"
#include "engine/platform/LocalClock.h"

namespace tessara {

std::string DailyChallenge::DateText(const engine::DateTime& date) {
    return date.Format("yyyy-MM-dd");
}

std::uint64_t DailyChallenge::SeedFor(std::string_view dateText) {
    std::uint64_t hash = 14695981039346656037ull;
    // Reading each byte as unsigned keeps values above 127 from being sign-extended into the upper
    // bits of the hash.
    for (unsigned char c : dateText) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    hash += 0x9e3779b97f4a7c15ull;
    hash = (hash ^ (hash >> 30)) * 0xbf58476d1ce4e5b9ull;
    hash = (hash ^ (hash >> 27)) * 0x94d049bb133111ebull;
    return hash ^ (hash >> 31);
}

std::string DailyChallenge::Today() {
    return DateText(engine::Engine::Instance().clock().UtcNow());
}

std::optional<std::string> DailyChallenge::TakeRequest() {
    // Copied before the reset, so a second call finds nothing and returns nullopt.
    std::optional<std::string> date = requested_;
    requested_.reset();
    return date;
}

} // namespace tessara
