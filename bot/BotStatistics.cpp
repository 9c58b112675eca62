/*
 * Plays a batch of bot games and turns their summaries into a text report. Run hands its options
 * to an AutoplaySession, lets the engine's loop play the games and passes the collected summaries
 * to Report. Report gathers its counts in one pass, then sorts the scores, an order that
 * Percentile and the histogram's ends rely on.
 */
#include "bot/BotStatistics.h"

#include "core/GameRandom.h"
#include "infra/SceneNames.h"

#include "engine/Engine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iomanip>
#include <iostream>
#include <map>
#include <sstream>

namespace tessara {

int BotStatistics::Percentile(const std::vector<int>& sorted, double p) {
    if (sorted.empty()) return 0;
    // The rank counts from 1, hence the step down to an index: 10 scores with p = 0.25 give
    // ceil(2.5) = 3, index 2. The clamp keeps a p of 0 or above 1 inside the vector.
    const auto rank = static_cast<std::size_t>(std::ceil(p * static_cast<double>(sorted.size())));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

std::string BotStatistics::Report(const std::vector<GameSummary>& games) {
    std::ostringstream out;
    std::vector<int> scores;
    std::map<int, int> stages;
    int capped = 0, ended = 0, endedEmptyEnough = 0;
    long long total = 0;
    for (const GameSummary& game : games) {
        scores.push_back(game.score);
        total += game.score;
        ++stages[game.stage];
        // Capped games have already been counted in the scores and stages above.
        if (!game.capped.empty()) {
            ++capped;
            continue;
        }
        ++ended;
        if (EmptyEnough(game)) ++endedEmptyEnough;
    }
    std::sort(scores.begin(), scores.end());
    const int n = static_cast<int>(games.size());
    out << "bot statistics: " << n << " games";
    if (n > 0) out << ", seeds " << games.front().seed << ".." << games.back().seed;
    out << ", " << capped << " capped\n";
    // Everything below reads the first and last score or divides by n, so an empty run must leave
    // here.
    if (n == 0) return out.str();

    out << "score: min " << scores.front() << ", Q1 " << Percentile(scores, 0.25) << ", median "
        << Percentile(scores, 0.5) << ", Q3 " << Percentile(scores, 0.75) << ", max " << scores.back()
        << ", mean " << std::fixed << std::setprecision(1) << static_cast<double>(total) / n << "\n";

    // Scores from 340 to 2950 give low 300 and span 2651. Widths 100 and 200 would need 27 and 14
    // bins, so width 300 with 9 bins is taken.
    const int low = scores.front() / 100 * 100;
    const int span = scores.back() - low + 1;
    int width = 100;
    while ((span + width - 1) / width > MaxBins)
        width += 100;
    const int bins = (span + width - 1) / width;
    std::vector<int> counts(static_cast<std::size_t>(bins), 0);
    for (int score : scores)
        ++counts[static_cast<std::size_t>((score - low) / width)];
    const int most = *std::max_element(counts.begin(), counts.end());
    out << "score histogram (bins of " << width << " points):\n";
    for (int b = 0; b < bins; ++b) {
        const int from = low + b * width;
        const int count = counts[static_cast<std::size_t>(b)];
        // Rounds up so that a bin with a single game still shows a mark: 1 game against a fullest
        // bin of 200 gives (50 + 199) / 200 = 1.
        const int bar = most > 0 ? (count * BarWidth + most - 1) / most : 0;
        out << "  " << std::setw(6) << from << " - " << std::setw(6) << from + width - 1 << " "
            << std::setw(6) << count << " " << std::string(static_cast<std::size_t>(bar), '#') << "\n";
    }

    out << "stages reached:\n";
    for (const auto& [stage, count] : stages)
        out << "  stage " << stage << ": " << count << " (" << std::setprecision(1) << 100.0 * count / n
            << "%)\n";

    out << "empty-enough board: at least half of the board's cells (holes not counted) hold no block\n";
    out << "games that ended with no offered shape fitting on an empty-enough board: " << endedEmptyEnough
        << " of " << ended << " ended games (" << std::setprecision(1)
        << (ended > 0 ? 100.0 * endedEmptyEnough / ended : 0.0) << "%)\n";
    return out.str();
}

int BotStatistics::Run(engine::Engine& engine, const AutoplayCommand& command) {
    AutoplayOptions options;
    options.games = command.games;
    options.seed = command.seed ? *command.seed : 1;
    options.scene = GameplaySceneName;
    options.quitWhenDone = true;
    // The per-game lines are left out: the report is the output.
    AutoplaySession session(engine, options, nullptr);
    if (!session.Begin()) {
        std::fprintf(stderr, "tessara: %s.\n", session.Error().c_str());
        return 2;
    }
    engine.Run(-1, 1.0f / 60);
    // When the loop ends before the last game, the running one has to be summed up before the
    // report reads the summaries.
    if (!session.IsDone()) session.StopEarly("the game was closed");
    std::cout << Report(session.Summaries()) << std::flush;
    return session.Error().empty() ? 0 : 1;
}

} // namespace tessara
