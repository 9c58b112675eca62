/*
 * Picks a new game's seed from the first source that has one and, unless the generator already
 * stands at that seed, restarts the generator with it.
 */
#include "core/GameSeed.h"

#include "core/GameRandom.h"
#include "persistence/DailyChallenge.h"

namespace tessara {

GameSeed::Choice GameSeed::BeginNewGame() {
    GameRandom& random = GameRandom::Instance();
    Choice choice;
    // A daily game leaves next_ in place for a later normal game.
    if (std::optional<std::string> date = DailyChallenge::TakeRequest()) {
        choice.seed = DailyChallenge::SeedFor(*date);
        choice.dailyDate = *date;
    } else if (next_) {
        choice.seed = *next_;
        next_.reset();
    } else if (random.Untouched()) {
        // Already seeded for this game: seeding again would change nothing.
        choice.seed = random.CurrentSeed();
        return choice;
    } else {
        choice.seed = random.DrawSeed();
    }
    random.Seed(choice.seed);
    return choice;
}

} // namespace tessara
