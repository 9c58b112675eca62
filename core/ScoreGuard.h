#pragma once
// A tamper-evident mirror of the running score. The score itself is a plain integer in memory that a
// memory editor can find and change; the guard keeps the same value masked with a key drawn at random
// when the guard is made, plus a keyed checksum of the masked value. Changing the score alone, the
// masked copy alone or both without the key makes Matches fail. Only the score manager's own paths
// call Store, so a score that reached its value any other way is caught before it becomes a high score.

#include <cstdint>

namespace tessara {

class ScoreGuard {
public:
    // Draws a fresh key and stores 0.
    ScoreGuard();

    // Records `score` as the legitimate value.
    void Store(int score);
    // True when `score` is the value last stored and the mirror itself is intact.
    bool Matches(int score) const;

private:
    std::uint64_t Mask(int score) const;
    std::uint64_t Checksum(std::uint64_t masked) const;

    std::uint64_t maskKey_ = 0;
    std::uint64_t checksumKey_ = 0;
    std::uint64_t masked_ = 0;
    std::uint64_t checksum_ = 0;
};

} // namespace tessara
