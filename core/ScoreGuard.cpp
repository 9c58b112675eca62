#include "core/ScoreGuard.h"

#include <random>

namespace tessara {
namespace {

std::uint64_t RandomWord() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ static_cast<std::uint64_t>(device());
}

// The splitmix64 finaliser: every input bit affects every output bit, so a checksum cannot be
// adjusted by hand to follow a changed value.
std::uint64_t Scramble(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

} // namespace

ScoreGuard::ScoreGuard() : maskKey_(RandomWord()), checksumKey_(RandomWord()) {
    Store(0);
}

void ScoreGuard::Store(int score) {
    masked_ = Mask(score);
    checksum_ = Checksum(masked_);
}

void ScoreGuard::Change(int current, int score) {
    if (!Holds(current)) broken_ = true;
    Store(score);
}

bool ScoreGuard::Matches(int score) const {
    return !broken_ && Holds(score);
}

bool ScoreGuard::Holds(int score) const {
    return masked_ == Mask(score) && checksum_ == Checksum(masked_);
}

std::uint64_t ScoreGuard::Mask(int score) const {
    // Through uint32 so a negative score (from an undo delta's arithmetic) masks without sign games.
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(score)) ^ maskKey_;
}

std::uint64_t ScoreGuard::Checksum(std::uint64_t masked) const {
    return Scramble(masked ^ checksumKey_);
}

} // namespace tessara
