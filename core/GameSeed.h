#pragma once
// The seed of each new game. Every game is played from a seed of its own that is shown to the player
// and kept with the running game, so `--seed N` replays it. A new game's seed is, in this order:
// the daily challenge's seed when the menu asked for one; the command line's --seed for the first
// new game of the run; the generator's current seed when nothing has been drawn from it since it was
// seeded (the autoplay bot seeds each game itself); otherwise a seed drawn from the generator, so a
// run started with --seed stays reproducible game after game. The chosen seed restarts GameRandom.

#include <cstdint>
#include <optional>
#include <string>

namespace tessara {

class GameSeed {
public:
    GameSeed() = delete;

    struct Choice {
        std::uint64_t seed = 0;
        // The daily challenge's UTC date; empty for a normal game.
        std::string dailyDate;
    };

    // The next new game starts from `seed` (the --seed option).
    static void SetNext(std::uint64_t seed) { next_ = seed; }
    static void ClearNext() { next_.reset(); }

    // Picks the new game's seed as above and seeds GameRandom with it.
    static Choice BeginNewGame();

private:
    static inline std::optional<std::uint64_t> next_;
};

} // namespace tessara
