#pragma once
// A tamper-evident mirror of the running score. The score itself is a plain integer in memory that a
// memory editor can find and change; the guard keeps the same value masked with a key drawn at random
// when the guard is made, plus a keyed checksum of the masked value. Changing the score alone, the
// masked copy alone or both without the key makes Matches fail. Only the score manager's own paths
// call Change, so a score that reached its value any other way is caught before it becomes a high
// score. A change that starts from a tampered value breaks the guard for good: otherwise the next
// clear or undo would quietly adopt the tampered score as legitimate.

#include <cstdint>

namespace tessara {

class ScoreGuard {
public:
    // Draws a fresh key and stores 0.
    ScoreGuard();

    // Records a legitimate change from `current` (the score as its owner holds it) to `score`.
    void Change(int current, int score);
    // True when `score` is the value last recorded, the mirror is intact and no change ever started
    // from a value other than the recorded one.
    bool Matches(int score) const;
    bool IsBroken() const { return broken_; }

private:
    std::uint64_t Mask(int score) const;
    std::uint64_t Checksum(std::uint64_t masked) const;
    bool Holds(int score) const;
    void Store(int score);

    std::uint64_t maskKey_ = 0;
    std::uint64_t checksumKey_ = 0;
    std::uint64_t masked_ = 0;
    std::uint64_t checksum_ = 0;
    bool broken_ = false;
};

} // namespace tessara
